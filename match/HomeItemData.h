#pragma once

#include <optional>

#include "player/UserInfoData.h"

/// One seat of a match as the board screen sets it up.
struct HomeItemData {
    int homeIndex = 0;
    int color = 0;
    /// Played by the machine at once; false for a person's seat.
    bool isComputer = false;
    /// The seat of this device's player, who owns the wallet and earns the rewards.
    bool isSelf = false;
    bool isComputerMode = true;
    bool isClassicMode = true;
    /// Pass and play: people share the device; no cups, coins, timer or time-out points on the panel.
    bool isPassPlay = false;
    /// This device's player: the player's own; online seats: the generated user; computer seats: none.
    std::optional<UserInfoData> userData;
};
