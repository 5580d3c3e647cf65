#pragma once

#include <vector>

#include "match/GameData.h"
#include "match/RankedSeat.h"

/// The end of a match, handed by the board screen to the result screen.
struct ResultViewData {
    bool isComputerMode = true;
    /// This device's player ranked first.
    bool isWin = false;
    /// This device's player's place, 1 = first.
    int rank = 1;
    /// Seats at the start of the match.
    int playerCount = 2;
    /// The ranked seats still in play at the end, first to last.
    std::vector<RankedSeat> ColorRankNameList;
    /// The wallet seat was removed for missing too many turns.
    bool isTimeOutLoss = false;
    /// Every opponent left the match, so this device's player won by default.
    bool isOpponentsLeft = false;
    /// People shared the device: the ranking alone, no rewards, and a rematch of `game`.
    bool isPassPlay = false;
    GameData game;
};
