#pragma once

#include "match/rules/IndexList.h"

/// How a match ended, as the result screen needs it.
struct MatchResult {
    bool isComputerMode = false;
    /// The wallet seat ranked first.
    bool isWin = false;
    /// The wallet seat's place, 1 = first.
    int rank = 0;
    /// Seats at the start of the match.
    int playerCount = 0;
    /// The seats still in play at the end, first to last.
    SeatList ColorRankNameList;
    /// The wallet seat was removed for idling and ranks last.
    bool isTimeOutLoss = false;
    /// The match ended because every opponent had left it.
    bool isOpponentsLeft = false;

    bool operator==(const MatchResult&) const = default;
};
