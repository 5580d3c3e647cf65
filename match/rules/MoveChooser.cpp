#include "match/rules/MoveChooser.h"

#include "match/rules/BoardModel.h"
#include "match/rules/MatchState.h"

namespace {

bool Finished(const TokenState& t) {
    return t.isOutHome && t.curStep == BoardModel::kEndStep;
}

CellId TestTarget(const SeatState& seat, int token, int steps) {
    return BoardModel::TestMoveTargetCell(seat.homeIndex, seat.tokens[token].curStep, steps);
}

constexpr uint64_t kFaceBits = 0x3F;
constexpr uint64_t kOuterSteps = (uint64_t{1} << (BoardModel::kLastOuterStep + 1)) - 1;

/// Bit k set when step k (0 to 50) of the seat lies on an outer cell of `outer` (bit = outer key).
uint64_t OuterCellsAsSteps(uint64_t outer, int seat) {
    const int shift = BoardModel::DefaultStep(seat);
    if (shift == 0) return outer & kOuterSteps;
    return ((outer >> shift) | (outer << (BoardModel::kOuterCellCount - shift))) & kOuterSteps;
}

/// The faces (bit n-1 for face n) with which some token of the seat that may move plans to land on a
/// step of `steps`. Planning targets beyond step 50 lie in the seat's own home column, which `steps`
/// never holds, so tokens that would overshoot their end cell add nothing.
uint64_t FacesReaching(const SeatState& s, uint64_t steps) {
    uint64_t faces = 0;
    for (int token : s.OutHomeChessList) {
        const TokenState& t = s.tokens[token];
        if (!Finished(t)) faces |= (steps >> (t.curStep + 1)) & kFaceBits;
    }
    // Every token at home plans for step 6 with a six.
    if (s.HasTokenAtHome()) faces |= ((steps >> 6) & 1) << 5;
    return faces;
}

/// Steps 0 to 50 of a seat that lie on a reward-group cell.
constexpr uint64_t RewardSteps(int seat) {
    uint64_t steps = 0;
    for (int step = 0; step <= BoardModel::kLastOuterStep; ++step)
        if (BoardModel::TokenIndex(BoardModel::StepCell(seat, step)) >= 0) steps |= uint64_t{1} << step;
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
        const CellId target = TestTarget(s, token, diceNum);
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
