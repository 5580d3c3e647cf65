/*
 * Checks that the gold pool grows by a bounded random amount, pays out a hundredth of its current
 * content in whole gold, and returns to its starting amount on reset.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "match/rules/RewardPool.h"

namespace {

TEST(RewardPoolTest, PaysOneHundredthOfWhatIsLeft) {
    engine::Random random(11);
    RewardPool pool;
    EXPECT_EQ(pool.goldNum, 10'000'000);
    int32_t grown = 0;
    for (int i = 0; i < 40; ++i) {
        const RewardPool::Growth g = pool.Grow(random);
        EXPECT_GE(g.to - g.from, 30);
        EXPECT_LE(g.to - g.from, 59);
        grown += g.to - g.from;
    }
    const int32_t first = pool.Pay();
    // Ten million divides evenly by 100, so the growth can be divided apart: growth of 1,750 would
    // give 100,000 + 17.
    EXPECT_EQ(first, 100'000 + grown / 100);
    const int32_t left = 10'000'000 + grown - first;
    EXPECT_EQ(pool.goldNum, left);
    EXPECT_EQ(pool.Pay(), left / 100);
    pool.Reset();
    EXPECT_EQ(pool.goldNum, 10'000'000);
}

TEST(RewardPoolTest, GrowthSaturatesAndAnEmptyPoolPaysNothing) {
    engine::Random random(12);
    RewardPool pool;
    pool.goldNum = INT32_MAX - 10;
    pool.Grow(random);
    EXPECT_EQ(pool.goldNum, INT32_MAX);
    pool.goldNum = 99;
    EXPECT_EQ(pool.Pay(), 0);
    EXPECT_EQ(pool.goldNum, 99);
}

}  // namespace
