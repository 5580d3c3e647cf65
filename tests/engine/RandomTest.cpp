#include <gtest/gtest.h>

#include <random>

#include "engine/Random.h"

namespace {

// Seeded matches and the simulator's records depend on the draws staying those of the standard generator.
TEST(RandomTest, DrawsFollowTheStandardSixtyFourBitTwister) {
    for (uint64_t seed : {uint64_t{0}, uint64_t{1}, uint64_t{5489}, uint64_t{12345}, ~uint64_t{0}}) {
        engine::MersenneTwister64 ours(seed);
        std::mt19937_64 standard(seed);
        // Several state blocks, so that every part of the twist is compared.
        for (int i = 0; i < 3 * engine::MersenneTwister64::kStateSize + 7; ++i)
            ASSERT_EQ(ours(), standard()) << "seed " << seed << ", draw " << i;
    }
}

TEST(RandomTest, IntegerRangesFollowTheStandardDistribution) {
    struct Case {
        int min, maxExclusive;
    };
    // Small ranges as the rules draw them, negative bounds and the widest ranges.
    const Case cases[] = {{0, 2}, {0, 6}, {0, 100}, {30, 60}, {-7, 3}, {0, 1 << 30}, {-(1 << 30), 1 << 30},
                          {0, 2147483647}};
    for (const Case& c : cases) {
        engine::Random ours(99);
        std::mt19937_64 standard(99);
        std::uniform_int_distribution<int> d(c.min, c.maxExclusive - 1);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(ours.Range(c.min, c.maxExclusive), d(standard))
                << "[" << c.min << ", " << c.maxExclusive << "), draw " << i;
    }
    engine::Random random(3);
    EXPECT_EQ(random.Range(5, 5), 5) << "an empty range gives its lower bound";
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Engine()(), std::mt19937_64(3)()) << "an empty range draws nothing";
}

}  // namespace
