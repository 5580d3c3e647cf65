#pragma once

#include <vector>

#include "match/rules/MatchSetup.h"
#include "player/UserInfoData.h"

/// The set-up of one match, handed to the board screen.
struct GameData {
    /// Seats in play, 2 to 4.
    int playerCount = 4;
    bool isComputerMode = true;
    bool isClassicMode = true;
    /// The local player's colour, 0 to 3.
    int color = 0;
    /// Two to four people share this device (classic rules, every seat a person's).
    bool isPassPlay = false;
    /// Online modes only: the generated opponents in the order they were found.
    std::vector<UserInfoData> UserInfoDataList;

    GameData() = default;
    /// A pass-and-play match of `people` starting with colour `color`.
    static GameData PassPlay(int people, int color) {
        GameData game(people, false, true, color);
        game.isPassPlay = true;
        return game;
    }
    GameData(int playerCount, bool isComputerMode, bool isClassicMode, int color)
        : playerCount(playerCount),
          isComputerMode(isComputerMode),
          isClassicMode(isClassicMode),
          color(color) {}

    /// The rules' view of this set-up.
    MatchSetup ToSetup() const {
        MatchSetup setup;
        setup.playerCount = playerCount;
        setup.isComputerMode = isComputerMode;
        setup.isClassicMode = isClassicMode;
        setup.color = color;
        setup.isPassPlay = isPassPlay;
        return setup;
    }
};
