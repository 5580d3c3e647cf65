#pragma once

#include <cstdint>
#include <string>

#include "engine/LocalClock.h"

namespace Framework {

/// Local-time arithmetic and countdown texts. "Now" and the time zone come from the engine's
/// local clock (engine::GetLocalClock()), so a test pins both by installing a manual clock.
class TimeUtil {
  public:
    /// A calendar date and time (local unless the name of the routine says UTC).
    using DateTime = engine::LocalDateTime;

    /// Seconds since 1970-01-01 00:00:00 UTC.
    static int64_t GetTimeStamp();
    /// Stamps outside the years 1 to 9999 are clamped to that range.
    static DateTime TimeStampToUTCDateTime(int64_t timeStamp);
    static DateTime TimeStampToLocalDateTime(int64_t timeStamp);

    /// Today's local day of the month, 1 to 31.
    static int GetCurDay();
    /// Today's local weekday, Monday = 1 to Sunday = 7.
    static int GetCurWeekDay();
    static DateTime GetLocalTime();
    static DateTime GetCurTime();
    static DateTime GetUTCTime();

    /// "mm:ss" of `seconds` as a time of day (negative counts as 0; minutes wrap at 60).
    static std::string ConvertToMS(int seconds);
    /// "HH:mm:ss" of `seconds` as a time of day (negative counts as 0; hours wrap at 24).
    static std::string ConvertToHMS(int seconds);
    /// Whole hours of `seconds` (negative counts as 0).
    static std::string ConvertToH(int seconds);

    /// "d:HH:mm:ss": the days left in the week after today, then the time to the next local midnight.
    static std::string GetCurDayCountDown();

    /// Whole days from the calendar date of `dateStart` to that of `dateEnd`; time of day is
    /// ignored and the result is negative when the end is earlier.
    static int DateDiff(const DateTime& dateStart, const DateTime& dateEnd);

    /// Days since the install date plus the install day's weekday number.
    static int GetInstallDay(int installYear, int installMonth, int installDay, int installWeek);

    /// The general date-and-time text of log lines ("3/7/2026 9:05:02 AM").
    static std::string ToGeneralString(const DateTime& dateTime);
};

}  // namespace Framework
