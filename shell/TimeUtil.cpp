/*
 * Converts between Unix time, calendar dates and display texts. Current time is read from the
 * engine's local clock, while UTC dates come from a temporary manual clock built with zeros. Day
 * arithmetic goes through CalendarDay, which turns a date into a day number, so month lengths and
 * leap years are handled by std::chrono.
 */
#include "shell/TimeUtil.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace Framework {
namespace {

// The range of years 1 to 9999, which every calendar routine here can represent.
constexpr int64_t kMinTimeStamp = -62135596800LL;
constexpr int64_t kMaxTimeStamp = 253402300799LL;

int64_t ClampedMillis(int64_t timeStamp) {
    // Clamping comes before the multiplication, so an extreme stamp cannot overflow int64_t.
    return std::clamp(timeStamp, kMinTimeStamp, kMaxTimeStamp) * 1000;
}

// Drops the time of day. The month must be 1 to 12, or the conversion gives an unspecified day.
std::chrono::sys_days CalendarDay(const TimeUtil::DateTime& t) {
    using namespace std::chrono;
    return sys_days{year{t.year} / month{static_cast<unsigned>(t.month)} / day{static_cast<unsigned>(t.day)}};
}

int NonNegative(int seconds) {
    return std::max(seconds, 0);
}

}  // namespace

int64_t TimeUtil::GetTimeStamp() {
    return engine::GetLocalClock().NowUnixSeconds();
}

TimeUtil::DateTime TimeUtil::TimeStampToUTCDateTime(int64_t timeStamp) {
    return engine::ManualLocalClock(0, 0).ToLocal(ClampedMillis(timeStamp));
}

TimeUtil::DateTime TimeUtil::TimeStampToLocalDateTime(int64_t timeStamp) {
    return engine::GetLocalClock().ToLocal(ClampedMillis(timeStamp));
}

int TimeUtil::GetCurDay() {
    return GetLocalTime().day;
}

int TimeUtil::GetCurWeekDay() {
    const int weekDay = GetLocalTime().dayOfWeek;
    // The clock counts Sunday as 0; moving it to 7 makes it the last day of the week.
    return weekDay == 0 ? 7 : weekDay;
}

TimeUtil::DateTime TimeUtil::GetLocalTime() {
    return engine::GetLocalClock().Now();
}

TimeUtil::DateTime TimeUtil::GetCurTime() {
    return GetLocalTime();
}

TimeUtil::DateTime TimeUtil::GetUTCTime() {
    return engine::ManualLocalClock(0, 0).ToLocal(engine::GetLocalClock().NowUnixMillis());
}

std::string TimeUtil::ConvertToMS(int seconds) {
    const int s = NonNegative(seconds);
    char buf[8];
    // 3725 seconds are 62 minutes and 5 seconds, shown as "02:05".
    std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60 % 60, s % 60);
    return buf;
}

std::string TimeUtil::ConvertToHMS(int seconds) {
    const int s = NonNegative(seconds);
    char buf[12];
    // 90061 seconds are 25 hours, 1 minute and 1 second, shown as "01:01:01".
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600 % 24, s / 60 % 60, s % 60);
    return buf;
}

std::string TimeUtil::ConvertToH(int seconds) {
    return std::to_string(NonNegative(seconds) / 3600);
}

std::string TimeUtil::GetCurDayCountDown() {
    const engine::LocalClock& clock = engine::GetLocalClock();
    // The clock is read once and the local date derived from that reading, so the date and the
    // remaining time agree even right at midnight.
    const int64_t nowMillis = clock.NowUnixMillis();
    const DateTime now = clock.ToLocal(nowMillis);
    // Adding the day to a day number rolls over month and year ends: 31 December becomes 1
    // January.
    const std::chrono::year_month_day tomorrow{CalendarDay(now) + std::chrono::days{1}};
    DateTime midnight;
    midnight.year = static_cast<int>(tomorrow.year());
    midnight.month = static_cast<int>(static_cast<unsigned>(tomorrow.month()));
    midnight.day = static_cast<int>(static_cast<unsigned>(tomorrow.day()));
    const int64_t left = std::max<int64_t>((clock.FromLocal(midnight) - nowMillis) / 1000, 0);

    const int weekDay = now.dayOfWeek == 0 ? 7 : now.dayOfWeek;
    char buf[64];
    // On a Wednesday (3) with 5400 seconds left the text is "4:01:30:00"; on a Sunday the day
    // count is 0.
    std::snprintf(buf, sizeof buf, "%d:%02lld:%02lld:%02lld", 7 - weekDay,
                  static_cast<long long>(left / 3600), static_cast<long long>(left / 60 % 60),
                  static_cast<long long>(left % 60));
    return buf;
}

int TimeUtil::DateDiff(const DateTime& dateStart, const DateTime& dateEnd) {
    // From 23:59 on one date to 00:01 on the next counts as 1 day.
    return static_cast<int>((CalendarDay(dateEnd) - CalendarDay(dateStart)).count());
}

int TimeUtil::GetInstallDay(int installYear, int installMonth, int installDay, int installWeek) {
    DateTime install;
    install.year = installYear;
    install.month = installMonth;
    install.day = installDay;
    // An install on a Wednesday (3) gives 3 that same day and 5 two days later.
    return DateDiff(install, GetLocalTime()) + installWeek;
}

std::string TimeUtil::ToGeneralString(const DateTime& t) {
    // Hours 0 and 12 both print as 12, and 13 prints as 1.
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", t.month, t.day, t.year, hour12, t.minute,
                  t.second, t.hour < 12 ? "AM" : "PM");
    return buf;
}

}  // namespace Framework
