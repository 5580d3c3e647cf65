#pragma once

#include <array>
#include <cstdint>

#include "match/rules/MatchResult.h"
#include "match/rules/MatchSetup.h"

/// What one seat did in one match.
struct SeatRecord {
    bool inPlay = false;
    /// Turns passed to the seat (extra turns not counted).
    int turns = 0;
    int rolls = 0;
    int sixes = 0;
    int captures = 0;
    /// Reward tokens the seat's tokens landed on.
    int rewardTokens = 0;
    int wheels = 0;
    int boxes = 0;
    int timeOuts = 0;
    int64_t poolCoins = 0;
    bool left = false;
    /// Place at the end, 1 = first; 0 when the seat had left.
    int place = 0;
};

/// One played match: its set-up, each seat's record and the result.
struct MatchRecord {
    MatchSetup setup;
    std::array<SeatRecord, 4> seats{};
    MatchResult result;
    /// Inputs fed to the turn engine.
    int inputs = 0;
    /// False when the match was cut off before it ended (a flow that stopped, or the input limit).
    bool finished = false;
};
