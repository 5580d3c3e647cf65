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
    FaceList faces;
    for (; faceBits != 0; faceBits &= faceBits - 1) faces.Add(__builtin_ctzll(faceBits) + 1);
    return faces;
}

}  // namespace

void MoveChooser::UpdateCanMoveChessList(const MatchState& state, int seat, int num, TokenList& out) {
    out.Clear();
    const SeatState& s = state.seats[seat];
    if (num == 6) {
        for (const TokenState& t : s.tokens) {
            const bool atHome = !t.isOutHome;
            if ((atHome || !Finished(t)) && t.curStep + num <= BoardModel::kEndStep) out.Add(t.index);
        }
        return;
    }
    for (int token : s.OutHomeChessList) {
        const TokenState& t = s.tokens[token];
        if (!Finished(t) && t.curStep + num <= BoardModel::kEndStep) out.Add(token);
    }
}

bool MoveChooser::HasRealChoice(const MatchState& state, int seat, const TokenList& canMove) {
    if (canMove.Count() < 2) return false;
    const SeatState& s = state.seats[seat];
    const CellId first = s.tokens[canMove.Front()].cell;
    for (int token : canMove)
        if (s.tokens[token].cell != first) return true;
    return false;
}

FaceList MoveChooser::GetBestNumGetTokenReward(const MatchState& state, int seat) {
    return ToFaces(FacesReaching(state.seats[seat], kRewardSteps[seat]));
}

FaceList MoveChooser::GetSafeDiceNum(const MatchState& state, int seat) {
    uint64_t playerCells = 0;
    for (const TokenState& t : state.seats[0].tokens)
        if (BoardModel::IsOuter(t.cell)) playerCells |= uint64_t{1} << t.cell;
    const uint64_t player = OuterCellsAsSteps(playerCells, seat);
    return ToFaces(~FacesReaching(state.seats[seat], player) & kFaceBits);
}

int MoveChooser::ChooseToken(const MatchState& state, int seat, int diceNum, const TokenList& canMove) {
    const SeatState& s = state.seats[seat];
    if (diceNum == 6 && s.HasTokenAtHome()) return s.InHomeChessList.Front();
    if (canMove.Empty()) return -1;

    enum Rank { Finishes, Captures, ReachesSafety, LeavesExposedCell, Other };
    // Outer cells held by other seats, gathered once a target needs them (captures happen only there).
    uint64_t others = 0;
    bool othersKnown = false;
    const auto heldByOthers = [&](CellId target) {
        if (!othersKnown) {
            for (int other = 0; other < 4; ++other) {
                if (other == seat) continue;
                for (const TokenState& t : state.seats[other].tokens)
                    if (BoardModel::IsOuter(t.cell)) others |= uint64_t{1} << t.cell;
            }
            othersKnown = true;
        }
        return BoardModel::IsOuter(target) && ((others >> target) & 1);
    };
    int best = -1;
    int bestRank = Other;
    for (int token : canMove) {
        const CellId target = TestTarget(s, token, diceNum);
        const CellId here = s.tokens[token].cell;
        int rank = Other;
        if (BoardModel::IsEnd(target))
            rank = Finishes;
        else if (BoardModel::IsHomeBase(target))
            rank = ReachesSafety;
        else if (heldByOthers(target))
            rank = Captures;
        else if (here != kNoCell && !BoardModel::IsHomeBase(here))
            rank = LeavesExposedCell;
        // The first token in list order wins within a rule.
        if (best < 0 || rank < bestRank) {
            best = token;
            bestRank = rank;
        }
    }
    if (bestRank != Other) return best;
    int chosen = canMove.Front();
    for (int token : canMove)
        if (s.tokens[token].curStep > s.tokens[chosen].curStep) chosen = token;
    return chosen;
}
