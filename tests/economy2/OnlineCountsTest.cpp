/*
 * Checks the player counts drawn for the time of day and the label made from them. Each case sets
 * the pinned local clock, DrawNow picks the day or night ranges from it, and the lowest and
 * highest of many draws are held against both ends of those ranges.
 */
#include <gtest/gtest.h>

#include "economy/OnlineCounts.h"
#include "tests/economy2/EconomyTestSupport.h"

namespace {

using economytest::EconomyTest;
using economytest::LocalMillis;

class OnlineCountsTest : public EconomyTest {};

TEST_F(OnlineCountsTest, CountsFollowTheLocalHour) {
    struct Case {
        int hour, minute;
        bool day;
    };
    engine::Random random(7);
    // Day runs from 7:00 up to but not including 23:00, so 6:59 and 23:00 are night while 22:59 is
    // still day.
    for (const Case c : {Case{6, 59, false}, Case{7, 0, true}, Case{22, 59, true}, Case{23, 0, false},
                         Case{0, 0, false}, Case{12, 30, true}}) {
        SCOPED_TRACE(c.hour * 100 + c.minute);
        localClock->SetNow(LocalMillis(2026, 3, 2, c.hour, c.minute));
        EXPECT_EQ(OnlineCounts::IsDay(c.hour), c.day);
        int32_t minClassic = INT32_MAX, maxClassic = 0, minQuick = INT32_MAX, maxQuick = 0;
        // The near-edge checks rest on this many draws: the chance that none of 20,000 falls in
        // the lowest 100 of 20,000 day values is about 0.995^20000, practically zero.
        for (int i = 0; i < 20000; ++i) {
            const OnlineCounts counts = OnlineCounts::DrawNow(random);
            minClassic = std::min(minClassic, counts.classic);
            maxClassic = std::max(maxClassic, counts.classic);
            minQuick = std::min(minQuick, counts.quick);
            maxQuick = std::max(maxQuick, counts.quick);
        }
        if (c.day) {
            EXPECT_GE(minClassic, 10000);
            EXPECT_LE(maxClassic, 29999);
            EXPECT_GE(minQuick, 40000);
            EXPECT_LE(maxQuick, 89999);
            EXPECT_LT(minClassic, 10100);
            EXPECT_GT(maxClassic, 29900);
        } else {
            EXPECT_GE(minClassic, 3000);
            EXPECT_LE(maxClassic, 8999);
            EXPECT_LT(minClassic, 3060);
            EXPECT_GT(maxClassic, 8940);
            EXPECT_LT(minQuick, 5100);
            EXPECT_GT(maxQuick, 14900);
            EXPECT_GE(minQuick, 5000);
            EXPECT_LE(maxQuick, 14999);
        }
    }
}

TEST_F(OnlineCountsTest, PlayersTextGroupsThousands) {
    EXPECT_EQ(OnlineCounts::PlayersText(12345), "Players: 12,345");
    EXPECT_EQ(OnlineCounts::PlayersText(3000), "Players: 3,000");
}

}  // namespace
