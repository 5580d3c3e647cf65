#pragma once

#include <cstdint>

#include "engine/LocalClock.h"

namespace testsupport {

/// Unix milliseconds of a calendar time in a zone `zoneMinutes` east of UTC.
inline int64_t ZonedMillis(int zoneMinutes, int year, int month, int day, int hour, int minute = 0,
                           int second = 0) {
    engine::LocalDateTime local;
    local.year = year;
    local.month = month;
    local.day = day;
    local.hour = hour;
    local.minute = minute;
    local.second = second;
    return engine::ManualLocalClock(0, zoneMinutes).FromLocal(local);
}

}  // namespace testsupport
