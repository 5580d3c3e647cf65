/*
 * Checks how a clock turns real steps into game time, using ManualClock so that no test waits.
 * Scale and delta cap act on game time, while real time and the frame count go on regardless. The
 * last test swaps the shared current clock and must put it back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Clock.h"
#include "engine/Debug.h"

using engine::Clock;
using engine::ManualClock;

namespace {

// Game time gains 0.5 * 1, 0.5 * 2 and 10 * 0, which makes 1.5; real time gains 0.5 + 0.5 + 10 =
// 11.
TEST(ClockTest, ManualStepsScaleGameTimeButNotRealTime) {
    ManualClock clock(0.5);
    clock.StepFrame();
    EXPECT_DOUBLE_EQ(clock.GetTime(), 0.5);
    EXPECT_FLOAT_EQ(clock.GetDeltaTime(), 0.5f);

    clock.SetTimeScale(2);
    clock.StepFrame();
    EXPECT_DOUBLE_EQ(clock.GetTime(), 1.5);
    EXPECT_FLOAT_EQ(clock.GetDeltaTime(), 1.0f);
    EXPECT_FLOAT_EQ(clock.GetUnscaledDeltaTime(), 0.5f);

    clock.SetTimeScale(0);
    clock.StepFrame(10);
    EXPECT_DOUBLE_EQ(clock.GetTime(), 1.5) << "a frozen clock keeps game time";
    EXPECT_DOUBLE_EQ(clock.GetRealTime(), 11.0);
    EXPECT_EQ(clock.GetFrameCount(), 3u);

    engine::Debug::SetEcho(false);
    clock.SetTimeScale(-1);
    engine::Debug::SetEcho(true);
    EXPECT_FLOAT_EQ(clock.GetTimeScale(), 0) << "a negative scale is refused";
}

TEST(ClockTest, JumpLandsOnTheAskedGameTimeAtAnyScale) {
    ManualClock clock;
    clock.SetTimeScale(0.25f);
    clock.JumpTo(3.0);
    EXPECT_NEAR(clock.GetTime(), 3.0, 1e-12);
    // At scale 0.25, three seconds of game time take 3 / 0.25 = 12 real ones.
    EXPECT_NEAR(clock.GetRealTime(), 12.0, 1e-12);
    clock.JumpTo(1.0);
    EXPECT_NEAR(clock.GetTime(), 3.0, 1e-12) << "a time already passed gives an empty frame";
    EXPECT_EQ(clock.GetFrameCount(), 2u);
}

TEST(ClockTest, DeltaCapHoldsBackGameTimeOnly) {
    ManualClock clock;
    clock.SetMaxDeltaTime(0.1);
    clock.StepFrame(5);
    EXPECT_DOUBLE_EQ(clock.GetTime(), 0.1);
    EXPECT_DOUBLE_EQ(clock.GetRealTime(), 5.0);
}

TEST(ClockTest, FrameStampGrowsAcrossClockSwaps) {
    auto first = std::make_shared<ManualClock>();
    Clock::SetCurrent(first);
    Clock::Current().BeginFrame();
    const uint64_t stamp = Clock::FrameStamp();
    Clock::SetCurrent(std::make_shared<ManualClock>());
    Clock::Current().BeginFrame();
    EXPECT_EQ(Clock::Current().GetFrameCount(), 1u);
    // The new clock counts its frames from 1 again, but the stamp is shared by all clocks and must
    // not fall back.
    EXPECT_GT(Clock::FrameStamp(), stamp);
    Clock::SetCurrent(nullptr);
    EXPECT_NE(&Clock::Current(), first.get());
}

}  // namespace
