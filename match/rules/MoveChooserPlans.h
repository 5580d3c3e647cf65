#pragma once
// The machine's planning, inline so that the turn engine runs it in place on every roll: a match plans a
// few hundred times. Included by MoveChooser.h only.

#include <algorithm>
#include <array>

#include "match/rules/BoardModel.h"
#include "match/rules/MatchState.h"
#include "match/rules/MoveChooser.h"

namespace MoveChooserPlans {

inline bool Finished(const TokenState& t) {
    return t.isOutHome && t.curStep == BoardModel::kEndStep;
}

inline constexpr uint64_t kFaceBits = 0x3F;
inline constexpr uint64_t kOpenColumnSteps = (uint64_t{1} << (BoardModel::kLastOuterStep + 1)) - 1;
inline constexpr uint64_t kOuterSteps = (uint64_t{1} << BoardModel::kOuterCellCount) - 1;

/// Bit k set when the outer cell k steps past the seat's start cell (k = 0 to 51) is in `outer`
/// (bit = outer key).
inline uint64_t OuterCellsAsSteps(uint64_t outer, int seat) {
    const int shift = BoardModel::DefaultStep(seat);
    if (shift == 0) return outer & kOuterSteps;
    return ((outer >> shift) | (outer << (BoardModel::kOuterCellCount - shift))) & kOuterSteps;
}

/// The faces (bit n-1 for face n) with which some token of the seat that may move lands on an outer
/// cell of `steps` (bit k: the outer cell k steps past the seat's start cell), as the move itself
/// lands: a token at home on its start cell, and with a closed home column round the track again.
inline uint64_t FacesReaching(const SeatState& s, uint64_t steps) {
    uint64_t faces = 0;
    if (s.isStop) {
        // Step 51 is the outer cell before the start cell, and a move wraps at 52.
        const uint64_t wrapped = steps | (steps << BoardModel::kOuterCellCount);
        for (int token : s.OutHomeChessList) {
            const TokenState& t = s.tokens[token];
            // A token may not move past step 56 even while its column is closed (a finished token
            // adds nothing).
            const int longest = std::min(6, BoardModel::kEndStep - t.curStep);
            const uint64_t movable = longest > 0 ? kFaceBits >> (6 - longest) : 0;
            faces |= (wrapped >> (t.curStep + 1)) & movable;
        }
    } else {
        // Targets beyond step 50 lie in the seat's own home column, which `steps` never holds, so
        // tokens that would overshoot their end cell, finished ones among them, add nothing.
        const uint64_t open = steps & kOpenColumnSteps;
        for (int token : s.OutHomeChessList) faces |= (open >> (s.tokens[token].curStep + 1)) & kFaceBits;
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

inline constexpr uint64_t kRewardSteps[4] = {RewardSteps(0), RewardSteps(1), RewardSteps(2), RewardSteps(3)};

/// The machine's token choice ranks a move by the first of these that it does (lower ranks first).
enum MoveRank : int8_t { kFinishes, kCaptures, kReachesSafety, kLeavesExposedCell, kOtherMove };
/// What a planned move does, as bits: it ends on the end cell, on a safe cell, on another seat's
/// token (outer cells only), or the token leaves a cell where it could be captured.
enum RankCase : unsigned { kExposedCase = 1, kCapturesCase = 2, kSafeCase = 4, kEndsCase = 8 };
inline constexpr std::array<int8_t, 16> kRankOfCase = [] {
    std::array<int8_t, 16> ranks{};
    for (unsigned c = 0; c < ranks.size(); ++c) {
        MoveRank rank = kOtherMove;
        if (c & kExposedCase) rank = kLeavesExposedCell;
        if (c & kCapturesCase) rank = kCaptures;
        if (c & kSafeCase) rank = kReachesSafety;
        if (c & kEndsCase) rank = kFinishes;
        ranks[c] = rank;
    }
    return ranks;
}();

inline FaceList ToFaces(uint64_t faceBits) {
    return FaceList::FromBits(static_cast<unsigned>(faceBits));
}

}  // namespace MoveChooserPlans

inline void MoveChooser::UpdateCanMoveChessList(const MatchState& state, int seat, int num, TokenList& out) {
    using MoveChooserPlans::Finished;
    out.Clear();
    const SeatState& s = state.seats[seat];
    // A finished token stands on step 56, so any roll but 0 keeps it from moving: the check of the
    // step is all a roll needs.
    if (num == 6) {
        for (const TokenState& t : s.tokens) out.AddIf(t.index, t.curStep + num <= BoardModel::kEndStep);
        return;
    }
    const bool noSteps = num <= 0;
    for (int token : s.OutHomeChessList) {
        const TokenState& t = s.tokens[token];
        out.AddIf(token, t.curStep + num <= BoardModel::kEndStep && (!noSteps || !Finished(t)));
    }
}

inline bool MoveChooser::HasRealChoice(const MatchState& state, int seat, const TokenList& canMove) {
    if (canMove.Count() < 2) return false;
    const SeatState& s = state.seats[seat];
    const CellId first = s.tokens[canMove.Front()].cell;
    bool differs = false;
    for (int token : canMove) differs |= s.tokens[token].cell != first;
    return differs;
}

inline FaceList MoveChooser::GetBestNumGetTokenReward(const MatchState& state, int seat) {
    using namespace MoveChooserPlans;
    return ToFaces(FacesReaching(state.seats[seat], kRewardSteps[seat]));
}

inline FaceList MoveChooser::GetSafeDiceNum(const MatchState& state, int seat) {
    using namespace MoveChooserPlans;
    const uint64_t player = OuterCellsAsSteps(state.OuterCellsOf(0), seat);
    return ToFaces(~FacesReaching(state.seats[seat], player) & kFaceBits);
}

inline int MoveChooser::ChooseToken(const MatchState& state, int seat, int diceNum,
                                    const TokenList& canMove) {
    using namespace MoveChooserPlans;
    const SeatState& s = state.seats[seat];
    if (diceNum == 6 && s.HasTokenAtHome()) return s.InHomeChessList.Front();
    if (canMove.Empty()) return -1;

    // Outer cells held by other seats (captures happen only there).
    const uint64_t others = state.OuterCellsOfOtherSeats(seat);
    // Ranked and picked without branches on the board: which rule applies follows the die. The rule is
    // looked up by what the move does (RankCase), one load in place of a chain of tests.
    int best = -1;
    int bestRank = kOtherMove + 1;
    for (int token : canMove) {
        const TokenState& t = s.tokens[token];
        const CellId target = BoardModel::LandingCell(s.homeIndex, t.isOutHome, t.curStep, diceNum, s.isStop);
        const unsigned reached = BoardModel::Flags(target);
        const unsigned rankCase =
            ((reached & BoardModel::kEndFlag) ? kEndsCase : 0u) |
            ((reached & BoardModel::kSafeFlag) ? kSafeCase : 0u) |
            ((BoardModel::OuterBit(target) & others) != 0 ? kCapturesCase : 0u) |
            ((BoardModel::Flags(t.cell) & BoardModel::kExposedFlag) ? kExposedCase : 0u);
        const int rank = kRankOfCase[rankCase];
        // The first token in list order wins within a rule.
        const bool better = rank < bestRank;
        best = better ? token : best;
        bestRank = better ? rank : bestRank;
    }
    if (bestRank != kOtherMove) return best;
    int chosen = canMove.Front();
    int chosenStep = s.tokens[chosen].curStep;
    for (int token : canMove) {
        const int step = s.tokens[token].curStep;
        chosen = step > chosenStep ? token : chosen;
        chosenStep = step > chosenStep ? step : chosenStep;
    }
    return chosen;
}
