#pragma once

#include <array>
#include <cstdint>

#include "match/rules/BoardModel.h"
#include "match/rules/CellMask.h"
#include "match/rules/MatchResult.h"
#include "match/rules/MatchSetup.h"
#include "match/rules/RewardPool.h"
#include "match/rules/SeatState.h"

/// What the match flow waits for from the screens, besides die, tap, timer and scheduled actions.
enum class MatchWait : int8_t {
    None,
    Entrance,        ///< the reward pool's entrance; then the first seat's turn
    BoxClosed,       ///< the wallet seat's treasure box screen
    MoveFinished,    ///< a token's move
    RaceFinished,    ///< a token's race to its end cell after a completed collection
    WheelForToken,   ///< the wallet seat's lucky wheel after landing on a reward token
    WheelForFinish,  ///< the wallet seat's lucky wheel after a token reached its end cell
    CelebrationDue,  ///< the collection celebration's wait before the race
};

/// The whole state of a match: plain data with fixed arrays, cheap to copy, so a copy continues
/// exactly as the original would with an equally seeded random source.
struct MatchState {
    MatchSetup setup;
    /// A match is running; false before the first and after the end of one.
    bool isGaming = false;
    bool isOver = false;

    std::array<SeatState, 4> seats{};
    /// The seats still in play, in turn order.
    SeatList UsedHomeItems;
    /// Position in `UsedHomeItems` of the seat whose turn it is; -1 before the first turn.
    int8_t curHomeIndex = -1;

    /// The reward token lying on each outer cell, -1 for none.
    std::array<int8_t, BoardModel::kOuterCellCount> TokenType{};
    /// How many reward tokens of each kind lie on the board.
    std::array<int32_t, kTokenRewrdTypeCount> TokenCountDic{};
    RewardPool pool;

    MatchWait wait = MatchWait::None;
    int8_t waitSeat = -1;
    int8_t waitToken = -1;
    CellId waitCell = kNoCell;
    int8_t waitKind = -1;

    uint32_t arrivalClock = 0;
    MatchResult result;

    /// The seat whose turn it is, or -1.
    int CurrentSeat() const {
        return curHomeIndex < 0 || curHomeIndex >= UsedHomeItems.Count() ? -1 : UsedHomeItems[curHomeIndex];
    }
    /// The reward token on a cell (-1 for none; home-column cells never hold one).
    int RewardTokenOn(CellId cell) const {
        return BoardModel::IsOuter(cell) ? TokenType[cell] : kNoRewardToken;
    }
    /// The outer cells (bit = outer key) on which tokens of the seat stand.
    uint64_t OuterCellsOf(int seat) const {
        uint64_t cells = 0;
        for (const TokenState& t : seats[seat].tokens) cells |= BoardModel::OuterBit(t.cell);
        return cells;
    }
    /// The outer cells on which tokens of any seat but this one stand (of every seat for -1).
    uint64_t OuterCellsOfOtherSeats(int seat) const {
        uint64_t cells = 0;
        for (int s = 0; s < 4; ++s) cells |= OuterCellsOf(s) & (s == seat ? 0 : ~uint64_t{0});
        return cells;
    }
    /// The cells on which tokens of the seat stand.
    CellMask CellsOf(int seat) const;
    /// The cells on which tokens of any seat but this one stand (of every seat for -1).
    CellMask CellsOfOtherSeats(int seat) const;
    bool CellHasTokenOf(CellId cell, int seat) const {
        if (cell == kNoCell) return false;
        for (const TokenState& t : seats[seat].tokens)
            if (t.cell == cell) return true;
        return false;
    }
    bool CellHasTokenOfOtherSeat(CellId cell, int seat) const;
    bool CellOccupied(CellId cell) const;
    /// Mean of curStep / 56 over the seat's four tokens.
    float CalAllProgress(int seat) const {
        int steps = 0;
        for (const TokenState& t : seats[seat].tokens) steps += t.curStep;
        return static_cast<float>(steps) / (4 * BoardModel::kEndStep);
    }
    /// The progress shown on the seat's panel: the mean progress in percent, truncated.
    int ProgressPercent(int seat) const;

    bool operator==(const MatchState&) const = default;
};
