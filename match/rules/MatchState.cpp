#include "match/rules/MatchState.h"

int MatchState::CurrentSeat() const {
    if (curHomeIndex < 0 || curHomeIndex >= UsedHomeItems.Count()) return -1;
    return UsedHomeItems[curHomeIndex];
}

int MatchState::RewardTokenOn(CellId cell) const {
    return BoardModel::IsOuter(cell) ? TokenType[cell] : kNoRewardToken;
}

CellMask MatchState::CellsOf(int seat) const {
    CellMask mask;
    for (const TokenState& t : seats[seat].tokens) mask.Set(t.cell);
    return mask;
}

CellMask MatchState::CellsOfOtherSeats(int seat) const {
    CellMask mask;
    for (int s = 0; s < 4; ++s)
        if (s != seat) mask |= CellsOf(s);
    return mask;
}

bool MatchState::CellHasTokenOf(CellId cell, int seat) const {
    if (cell == kNoCell) return false;
    for (const TokenState& t : seats[seat].tokens)
        if (t.cell == cell) return true;
    return false;
}

bool MatchState::CellHasTokenOfOtherSeat(CellId cell, int seat) const {
    for (int s = 0; s < 4; ++s)
        if (s != seat && CellHasTokenOf(cell, s)) return true;
    return false;
}

bool MatchState::CellOccupied(CellId cell) const {
    for (int s = 0; s < 4; ++s)
        if (CellHasTokenOf(cell, s)) return true;
    return false;
}

float MatchState::CalAllProgress(int seat) const {
    int steps = 0;
    for (const TokenState& t : seats[seat].tokens) steps += t.curStep;
    return static_cast<float>(steps) / (4 * BoardModel::kEndStep);
}

int MatchState::ProgressPercent(int seat) const {
    // Whole numbers, so that 29 % never shows as 28 % through float rounding.
    int steps = 0;
    for (const TokenState& t : seats[seat].tokens) steps += t.curStep;
    return steps * 100 / (4 * BoardModel::kEndStep);
}
