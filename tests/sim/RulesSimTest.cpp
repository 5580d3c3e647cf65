#include <gtest/gtest.h>

#include <set>

#include "app/sim/RulesSim.h"

namespace {

// Every block of matches draws from a stream of its own, so the sums do not depend on how many
// threads share the blocks out (a count that is no multiple of a block included).
TEST(RulesSimTest, FiguresAreTheSameForAnyNumberOfJobs) {
    for (MatchMode mode : {MatchMode::Online_Classic, MatchMode::Computer_Rush}) {
        SCOPED_TRACE(std::string(MatchModeName(mode)));
        const MatchSetup setup = MatchSetup::ForMode(mode, 4, 0);
        const long long matches = 2 * kSimStreamMatches + 188;
        const SimRunTotals one = PlayRulesMatches(setup, 11, matches, 1);
        EXPECT_EQ(one.seats[0].matches, matches);
        EXPECT_EQ(one.unfinished, 0);
        for (int jobs : {2, 3, 8}) {
            SCOPED_TRACE(jobs);
            EXPECT_EQ(PlayRulesMatches(setup, 11, matches, jobs), one);
        }
        EXPECT_NE(PlayRulesMatches(setup, 12, matches, 2), one) << "another seed plays other matches";
    }
}

TEST(RulesSimTest, StreamSeedsDifferByStreamAndRunSeed) {
    std::set<uint64_t> seeds;
    for (uint64_t seed : {0u, 1u, 2u})
        for (uint64_t stream = 0; stream < 1000; ++stream) seeds.insert(SimMatchSeed(seed, stream));
    EXPECT_EQ(seeds.size(), 3000u);
    EXPECT_EQ(SimMatchSeed(5, 9), SimMatchSeed(5, 9));
}

}  // namespace
