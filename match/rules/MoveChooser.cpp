#include "match/rules/MoveChooser.h"

#include <algorithm>

#include "match/rules/BoardModel.h"
#include "match/rules/MatchState.h"

namespace {

bool Finished(const TokenState& t) {
    return t.isOutHome && t.curStep == BoardModel::kEndStep;
}

/// Where a move of `steps` would take the token: the landing of the move itself.
CellId PlannedLanding(const SeatState& seat, int token, int steps) {
    const TokenState& t = seat.tokens[token];
    return BoardModel::LandingCell(seat.homeIndex, t.isOutHome, t.curStep, steps, seat.isStop);
}

constexpr uint64_t kFaceBits = 0x3F;
constexpr uint64_t kOpenColumnSteps = (uint64_t{1} << (BoardModel::kLastOuterStep + 1)) - 1;
constexpr uint64_t kOuterSteps = (uint64_t{1} << BoardModel::kOuterCellCount) - 1;

/// Bit k set when the outer cell k steps past the seat's start cell (k = 0 to 51) is in `outer`
/// (bit = outer key).
uint64_t OuterCellsAsSteps(uint64_t outer, int seat) {
    const int shift = BoardModel::DefaultStep(seat);
    if (shift == 0) return outer & kOuterSteps;
    return ((outer >> shift) | (outer << (BoardModel::kOuterCellCount - shift))) & kOuterSteps;
}

/// The faces (bit n-1 for face n) with which some token of the seat that may move lands on an outer
/// cell of `steps` (bit k: the outer cell k steps past the seat's start cell), as the move itself
/// lands: a token at home on its start cell, and with a closed home column round the track again.
uint64_t FacesReaching(const SeatState& s, uint64_t steps) {
    uint64_t faces = 0;
    if (s.isStop) {
        // Step 51 is the outer cell before the start cell, and a move wraps at 52.
        const uint64_t wrapped = steps | (steps << BoardModel::kOuterCellCount);
        for (int token : s.OutHomeChessList) {
            const TokenState& t = s.tokens[token];
            if (Finished(t)) continue;
            // A token may not move past step 56 even while its column is closed.
            const int longest = std::min(6, BoardModel::kEndStep - t.curStep);
            const uint64_t movable = longest > 0 ? kFaceBits >> (6 - longest) : 0;
            faces |= (wrapped >> (t.curStep + 1)) & movable;
        }
    } else {
        // Targets beyond step 50 lie in the seat's own home column, which `steps` never holds, so
        // tokens that would overshoot their end cell add nothing.
        const uint64_t open = steps & kOpenColumnSteps;
        for (int token : s.OutHomeChessList) {
            const TokenState& t = s.tokens[token];
            if (!Finished(t)) faces |= (open >> (t.curStep + 1)) & kFaceBits;
        }
    }
    // A six takes a token at home onto its start cell.
    if (s.HasTokenAtHome()) faces |= (steps & 1) << 5;
    return faces;
}

/// Steps 0 to 51 of a seat whose outer cell lies in a reward group.
constexpr uint64_t RewardSteps(int seat) {
    uint64_t steps = 0;
    for (int step = 0; step < BoardModel::kOuterCellCount; ++step)
        if (BoardModel::TokenIndex(BoardModel::OuterCell(BoardModel::DefaultStep(seat) + step)) >= 0)
            steps |= uint64_t{1} << step;
    return steps;
}

constexpr uint64_t kRewardSteps[4] = {RewardSteps(0), RewardSteps(1), RewardSteps(2), RewardSteps(3)};

FaceList ToFaces(uint64_t faceBits) {
    return FaceList::FromBits(static_cast<unsigned>(faceBits));
}

}  // namespace

void MoveChooser::UpdateCanMoveChessList(const MatchState& state, int seat, int num, TokenList& out) {
    out.Clear();
    const SeatState& s = state.seats[seat];
    if (num == 6) {
        for (const TokenState& t : s.tokens) {
            const bool atHome = !t.isOutHome;
            out.AddIf(t.index, (atHome || !Finished(t)) && t.curStep + num <= BoardModel::kEndStep);
        }
        return;
    }
    for (int token : s.OutHomeChessList) {
        const TokenState& t = s.tokens[token];
        out.AddIf(token, !Finished(t) && t.curStep + num <= BoardModel::kEndStep);
    }
}

bool MoveChooser::HasRealChoice(const MatchState& state, int seat, const TokenList& canMove) {
    if (canMove.Count() < 2) return false;
    const SeatState& s = state.seats[seat];
    const CellId first = s.tokens[canMove.Front()].cell;
    bool differs = false;
    for (int token : canMove) differs |= s.tokens[token].cell != first;
    return differs;
}

FaceList MoveChooser::GetBestNumGetTokenReward(const MatchState& state, int seat) {
    return ToFaces(FacesReaching(state.seats[seat], kRewardSteps[seat]));
}

FaceList MoveChooser::GetSafeDiceNum(const MatchState& state, int seat) {
    const uint64_t player = OuterCellsAsSteps(state.OuterCellsOf(0), seat);
    return ToFaces(~FacesReaching(state.seats[seat], player) & kFaceBits);
}

int MoveChooser::ChooseToken(const MatchState& state, int seat, int diceNum, const TokenList& canMove) {
    const SeatState& s = state.seats[seat];
    if (diceNum == 6 && s.HasTokenAtHome()) return s.InHomeChessList.Front();
    if (canMove.Empty()) return -1;

    enum Rank { Finishes, Captures, ReachesSafety, LeavesExposedCell, Other };
    // Outer cells held by other seats (captures happen only there).
    const uint64_t others = state.OuterCellsOfOtherSeats(seat);
    // Ranked and picked without branches on the board: which rule applies follows the die.
    int best = -1;
    int bestRank = Other + 1;
    for (int token : canMove) {
        const CellId target = PlannedLanding(s, token, diceNum);
        const CellId here = s.tokens[token].cell;
        const bool exposed = here != kNoCell && !BoardModel::IsHomeBase(here);
        const bool captures = (BoardModel::OuterBit(target) & others) != 0;
        int rank = exposed ? LeavesExposedCell : Other;
        rank = captures ? Captures : rank;
        rank = BoardModel::IsHomeBase(target) ? ReachesSafety : rank;
        rank = BoardModel::IsEnd(target) ? Finishes : rank;
        // The first token in list order wins within a rule.
        const bool better = rank < bestRank;
        best = better ? token : best;
        bestRank = better ? rank : bestRank;
    }
    if (bestRank != Other) return best;
    int chosen = canMove.Front();
    int chosenStep = s.tokens[chosen].curStep;
    for (int token : canMove) {
        const int step = s.tokens[token].curStep;
        chosen = step > chosenStep ? token : chosen;
        chosenStep = step > chosenStep ? step : chosenStep;
    }
    return chosen;
}
