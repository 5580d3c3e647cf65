#pragma once

#include <cstdint>
#include <string>

#include "engine/Random.h"

/// The made-up numbers of players online under the home screen's two online modes, larger by day.
struct OnlineCounts {
    int32_t classic = 0;
    int32_t quick = 0;

    /// Day runs from 07:00 to 22:59 local time.
    static bool IsDay(int localHour);
    /// Counts drawn for the given local hour.
    static OnlineCounts Draw(int localHour, engine::Random& random = engine::Random::Global());
    /// Counts drawn for the device's local hour now.
    static OnlineCounts DrawNow(engine::Random& random = engine::Random::Global());
    /// "Players: " and the count with group separators.
    static std::string PlayersText(int32_t count);
};
