#pragma once

#include <cstdint>

#include "engine/LocalClock.h"

namespace testsupport {

/// A calendar time (its day of the week left as it comes).
inline engine::LocalDateTime LocalAt(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    engine::LocalDateTime local;
    local.year = year;
    local.month = month;
    local.day = day;
    local.hour = hour;
    local.minute = minute;
    local.second = second;
    return local;
}

/// Unix milliseconds of a calendar time in a zone `zoneMinutes` east of UTC.
inline int64_t ZonedMillis(int zoneMinutes, int year, int month, int day, int hour, int minute = 0,
                           int second = 0) {
    return engine::ManualLocalClock(0, zoneMinutes).FromLocal(LocalAt(year, month, day, hour, minute, second));
}

}  // namespace testsupport
