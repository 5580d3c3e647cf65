/*
 * Checks calendar and countdown results against a clock whose time and zone the test sets. The
 * parameterised tests run once in each of two zones: they install a manual clock, move it to a
 * local wall time and read the time helpers, which take "now" from that global clock. The plain
 * tests at the end pass their inputs directly and need no clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/LocalClock.h"
#include "shell/TimeUtil.h"
#include "tests/support/LocalTime.h"

using Framework::TimeUtil;

namespace {

using testsupport::LocalAt;

class TimeUtilTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        // The parameter is the zone's offset from UTC in minutes, 480 or -300.
        _clock = std::make_shared<engine::ManualLocalClock>(0, GetParam());
        engine::SetLocalClock(_clock);
    }
    // The clock is global, so it is taken out again before the next test.
    void TearDown() override { engine::SetLocalClock(nullptr); }

    /// Moves "now" to a local time of the zone under test.
    void SetLocalNow(const TimeUtil::DateTime& local, int millis = 0) {
        // The wall time is turned into an instant using the zone under test, so the same call
        // lands 13 hours apart in the two zones.
        _clock->SetNow(_clock->FromLocal(local) + millis);
    }

    std::shared_ptr<engine::ManualLocalClock> _clock;
};

// UTC+8 and UTC-5: the same local wall time is a different instant in each.
INSTANTIATE_TEST_SUITE_P(Zones, TimeUtilTest, ::testing::Values(8 * 60, -5 * 60));

// The text is days:hours:minutes:seconds. The last three parts run to the next midnight, while the
// first counts the days of the week left after today, with Sunday as the last. Friday 21:15:30
// leaves Saturday and Sunday, hence 2, and 02:44:30 to midnight. At midnight itself a whole day
// remains, shown as 24:00:00.
TEST_P(TimeUtilTest, CountDownToTheNextLocalMidnight) {
    struct Case {
        TimeUtil::DateTime now;
        const char* expected;
    };
    const Case cases[] = {
        {LocalAt(2026, 3, 6, 21, 15, 30), "2:02:44:30"},   // Friday
        {LocalAt(2026, 2, 28, 12, 0, 0), "1:12:00:00"},    // Saturday, last day of February
        {LocalAt(2026, 1, 31, 23, 59, 59), "1:00:00:01"},  // Saturday, last day of January
        {LocalAt(2025, 12, 31, 23, 0, 0), "4:01:00:00"},   // Wednesday, last day of the year
        {LocalAt(2026, 3, 8, 0, 0, 0), "0:24:00:00"},      // Sunday, at midnight
        {LocalAt(2026, 3, 9, 8, 0, 0), "6:16:00:00"},      // Monday
    };
    for (const Case& c : cases) {
        SetLocalNow(c.now);
        EXPECT_EQ(TimeUtil::GetCurDayCountDown(), c.expected) << c.now.month << "/" << c.now.day;
    }
    // A part second left over does not count as a whole one.
    SetLocalNow(LocalAt(2026, 3, 6, 21, 15, 30), 500);
    // With 2:44:29.5 left, the half second is dropped, giving 29.
    EXPECT_EQ(TimeUtil::GetCurDayCountDown(), "2:02:44:29");
}

TEST_P(TimeUtilTest, DayAndWeekDayAreLocal) {
    // In UTC-5 this instant is already Monday in UTC, and in UTC+8 Monday 00:30 below is still
    // Sunday there, so a result taken from UTC fails in one of the zones.
    SetLocalNow(LocalAt(2026, 3, 8, 23, 30, 0));  // Sunday
    EXPECT_EQ(TimeUtil::GetCurDay(), 8);
    EXPECT_EQ(TimeUtil::GetCurWeekDay(), 7);
    SetLocalNow(LocalAt(2026, 3, 9, 0, 30, 0));
    EXPECT_EQ(TimeUtil::GetCurDay(), 9);
    EXPECT_EQ(TimeUtil::GetCurWeekDay(), 1);
}

TEST_P(TimeUtilTest, TimeStampsConvertToUtcAndLocal) {
    SetLocalNow(LocalAt(2026, 3, 7, 9, 5, 2));
    const int64_t stamp = TimeUtil::GetTimeStamp();
    EXPECT_EQ(stamp, _clock->NowUnixMillis() / 1000);

    const TimeUtil::DateTime local = TimeUtil::TimeStampToLocalDateTime(stamp);
    EXPECT_EQ(local.hour, 9);
    EXPECT_EQ(local.day, 7);
    const TimeUtil::DateTime utc = TimeUtil::TimeStampToUTCDateTime(stamp);
    // 9:05 is minute 545: at UTC+8 that gives 65, or 01:05, and at UTC-5 it gives 845, or 14:05.
    // The day term below keeps the comparison valid should the UTC date differ.
    const int utcMinutes = 9 * 60 + 5 - GetParam();
    EXPECT_EQ(utc.hour * 60 + utc.minute + (utc.day - 7) * 24 * 60, utcMinutes);
    EXPECT_EQ(TimeUtil::GetUTCTime().hour, utc.hour);
}

TEST_P(TimeUtilTest, InstallDayCountsCalendarDaysPlusTheInstallWeekday) {
    SetLocalNow(LocalAt(2026, 3, 2, 0, 5, 0));
    // From 27 February to 2 March are three calendar days, although only five minutes of the last
    // have passed; the weekday argument is added on top.
    EXPECT_EQ(TimeUtil::GetInstallDay(2026, 2, 27, 5), 3 + 5);
    EXPECT_EQ(TimeUtil::GetInstallDay(2026, 3, 2, 1), 1);
}

TEST(TimeUtilPure, DateDiffIgnoresTimeOfDay) {
    EXPECT_EQ(TimeUtil::DateDiff(LocalAt(2026, 3, 6, 23, 59), LocalAt(2026, 3, 7, 0, 1)), 1);
    EXPECT_EQ(TimeUtil::DateDiff(LocalAt(2026, 3, 7, 0, 1), LocalAt(2026, 3, 6, 23, 59)), -1);
    EXPECT_EQ(TimeUtil::DateDiff(LocalAt(2026, 3, 7, 0, 0), LocalAt(2026, 3, 7, 23, 59)), 0);
    // 1 day to the new year, 31 for January and 28 for February make 60; the next case crosses a
    // leap day.
    EXPECT_EQ(TimeUtil::DateDiff(LocalAt(2025, 12, 31, 12), LocalAt(2026, 3, 1, 12)), 60);
    EXPECT_EQ(TimeUtil::DateDiff(LocalAt(2024, 2, 28), LocalAt(2024, 3, 1)), 2);
}

TEST(TimeUtilPure, DurationTexts) {
    struct Case {
        int seconds;
        const char* ms;
        const char* hms;
        const char* h;
    };
    // 90061 seconds is one day, one hour, one minute and one second: the first form drops the
    // hours, the second drops the days, and the third counts total hours, 25. Negative input reads
    // as zero.
    const Case cases[] = {
        {-5, "00:00", "00:00:00", "0"},     {0, "00:00", "00:00:00", "0"},
        {59, "00:59", "00:00:59", "0"},     {3725, "02:05", "01:02:05", "1"},
        {7199, "59:59", "01:59:59", "1"},   {90061, "01:01", "01:01:01", "25"},
        {86400, "00:00", "00:00:00", "24"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtil::ConvertToMS(c.seconds), c.ms) << c.seconds;
        EXPECT_EQ(TimeUtil::ConvertToHMS(c.seconds), c.hms) << c.seconds;
        EXPECT_EQ(TimeUtil::ConvertToH(c.seconds), c.h) << c.seconds;
    }
}

TEST(TimeUtilPure, OutOfRangeStampsAreClamped) {
    EXPECT_EQ(TimeUtil::TimeStampToUTCDateTime(INT64_MAX).year, 9999);
    EXPECT_EQ(TimeUtil::TimeStampToUTCDateTime(INT64_MIN).year, 1);
    EXPECT_EQ(TimeUtil::TimeStampToUTCDateTime(0).year, 1970);
}

TEST(TimeUtilPure, GeneralDateTimeText) {
    EXPECT_EQ(TimeUtil::ToGeneralString(LocalAt(2026, 3, 7, 9, 5, 2)), "3/7/2026 9:05:02 AM");
    EXPECT_EQ(TimeUtil::ToGeneralString(LocalAt(2026, 12, 31, 0, 0, 0)), "12/31/2026 12:00:00 AM");
    EXPECT_EQ(TimeUtil::ToGeneralString(LocalAt(2026, 12, 31, 13, 7, 9)), "12/31/2026 1:07:09 PM");
}

}  // namespace
