#pragma once

#include <vector>

#include "match/RankedSeat.h"

/// The end of a match, handed by the board screen to the result screen.
struct ResultViewData {
    bool isComputerMode = true;
    /// Seat 0 ranked first.
    bool isWin = false;
    /// Seat 0's place, 1 = first.
    int rank = 1;
    /// Seats at the start of the match.
    int playerCount = 2;
    /// The ranked seats still in play at the end, first to last.
    std::vector<RankedSeat> ColorRankNameList;
    /// Seat 0 was removed for missing too many turns.
    bool isTimeOutLoss = false;
    /// Every opponent left the match, so seat 0 won by default.
    bool isOpponentsLeft = false;
};
