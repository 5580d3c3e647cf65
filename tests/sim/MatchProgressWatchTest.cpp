#include <gtest/gtest.h>

#include "app/sim/MatchProgressWatch.h"

namespace {

// A match that keeps moving is never stopped however long it lasts; one that stands still is, after
// the stall limit, even while its reward pool keeps growing by itself.
TEST(MatchProgressWatchTest, StopsAStillMatchAndNeverALongOne) {
    MatchState state;
    state.isGaming = true;
    MatchProgressWatch watch(300);
    watch.Start(state, 0);
    // 3,000 s of game time, a roll every 20 s.
    for (int t = 1; t <= 3000; ++t) {
        if (t % 20 == 0) state.seats[t / 20 % 4].diceNum = static_cast<int8_t>(t / 20 % 6 + 1);
        ASSERT_FALSE(watch.Stalled(state, t)) << "at " << t << " s";
    }
    const double still = 3000;
    for (int t = 1; t < 300; ++t) {
        state.pool.goldNum = RewardPool::kStartGold + t;  // the pool grows on its own
        ASSERT_FALSE(watch.Stalled(state, still + t)) << "at " << t << " s of standing still";
    }
    EXPECT_TRUE(watch.Stalled(state, still + 300));
    EXPECT_EQ(watch.ChangedAt(), 3000);
    // Any move resets the watch.
    state.seats[0].OutTimeCount = 1;
    EXPECT_FALSE(watch.Stalled(state, still + 301));
    EXPECT_FALSE(watch.Stalled(state, still + 600));
    EXPECT_TRUE(watch.Stalled(state, still + 601));
}

}  // namespace
