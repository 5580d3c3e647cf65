#pragma once

#include <optional>

#include "player/UserInfoData.h"

/// One seat of a match as the board screen sets it up.
struct HomeItemData {
    int homeIndex = 0;
    int color = 0;
    /// Played by the machine at once; false for seat 0.
    bool isComputer = false;
    bool isComputerMode = true;
    bool isClassicMode = true;
    /// Seat 0: the player; online seats: the generated user; computer seats: none.
    std::optional<UserInfoData> userData;
};
