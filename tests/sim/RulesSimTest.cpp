#include <gtest/gtest.h>

#include <set>

#include "app/sim/RulesSim.h"

namespace {

// Every match draws from a stream of its own, so the sums do not depend on how many threads share
// the matches out (a count that is no multiple of a thread's batch included).
TEST(RulesSimTest, FiguresAreTheSameForAnyNumberOfJobs) {
    for (MatchMode mode : {MatchMode::Online_Classic, MatchMode::Computer_Rush}) {
        SCOPED_TRACE(std::string(MatchModeName(mode)));
        const MatchSetup setup = MatchSetup::ForMode(mode, 4, 0);
        const SimRunTotals one = PlayRulesMatches(setup, 11, 700, 1);
        EXPECT_EQ(one.seats[0].matches, 700);
        EXPECT_EQ(one.unfinished, 0);
        for (int jobs : {2, 3, 8}) {
            SCOPED_TRACE(jobs);
            EXPECT_EQ(PlayRulesMatches(setup, 11, 700, jobs), one);
        }
        EXPECT_NE(PlayRulesMatches(setup, 12, 700, 2), one) << "another seed plays other matches";
    }
}

TEST(RulesSimTest, MatchSeedsDifferByMatchAndRunSeed) {
    std::set<uint64_t> seeds;
    for (uint64_t seed : {0u, 1u, 2u})
        for (uint64_t match = 0; match < 1000; ++match) seeds.insert(SimMatchSeed(seed, match));
    EXPECT_EQ(seeds.size(), 3000u);
    EXPECT_EQ(SimMatchSeed(5, 9), SimMatchSeed(5, 9));
}

}  // namespace
