/*
 * Answers which cells the seats' tokens stand on and how far a seat has come, by scanning the four
 * tokens of each seat concerned.
 */
#include "match/rules/MatchState.h"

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

bool MatchState::CellHasTokenOfOtherSeat(CellId cell, int seat) const {
    // Tokens at home share kNoCell, so without this test they would count as standing on the same
    // cell.
    if (cell == kNoCell) return false;
    for (int s = 0; s < 4; ++s) {
        if (s == seat) continue;
        for (const TokenState& t : seats[s].tokens)
            if (t.cell == cell) return true;
    }
    return false;
}

bool MatchState::CellOccupied(CellId cell) const {
    for (int s = 0; s < 4; ++s)
        if (CellHasTokenOf(cell, s)) return true;
    return false;
}

int MatchState::ProgressPercent(int seat) const {
    // Whole numbers, so that 29 % never shows as 28 % through float rounding.
    int steps = 0;
    for (const TokenState& t : seats[seat].tokens) steps += t.curStep;
    // Multiplies before dividing to keep the fraction: 65 steps give 6500 / 224 = 29.
    return steps * 100 / (4 * BoardModel::kEndStep);
}
