#pragma once

#include "engine/Random.h"
#include "match/rules/BoardModel.h"
#include "match/rules/CellId.h"
#include "match/rules/IndexBits.h"
#include "match/rules/MatchActionBuffer.h"
#include "match/rules/MatchState.h"
#include "match/rules/TokenRewrdType.h"

/// The reward tokens on the outer track: one per reward group, laid on a free cell of the group,
/// kinds missing from the board drawn first. What a landing on a reward token runs is inline, as the
/// turn engine runs it a few dozen times a match.
class RewardTokens {
public:
    /// The kind for a new reward token: one of the kinds with no token on the board, else any kind.
    static int GetTokenRewardType(const MatchState& state, engine::Random& random) {
        using Kinds = IndexBits<kTokenRewrdTypeCount>;
        unsigned missing = 0;
        for (int kind = 0; kind < kTokenRewrdTypeCount; ++kind)
            missing |= unsigned{state.TokenCountDic[kind] <= 0} << kind;
        if (missing != 0) return Kinds::Nth(missing, random.Range(0, Kinds::Count(missing)));
        return random.Range(0, kTokenRewrdTypeCount);
    }
    /// Lays one reward token in every group (at the start of a match).
    static void ResetTokenRewards(MatchState& state, engine::Random& random, MatchActionBuffer& out,
                                  bool writeLog);
    /// Lays a new reward token in one group on a cell no token stands on; a group without such a cell
    /// stays empty.
    static void RefreshTokenRewards(MatchState& state, int group, engine::Random& random,
                                    MatchActionBuffer& out, bool writeLog) {
        if (group < 0 || group >= BoardModel::kRewardGroupCount) return;
        if (writeLog) LogRefresh(group);
        const int kind = GetTokenRewardType(state, random);
        const RewardGroup& g = BoardModel::Group(group);
        // Reward groups lie on the outer track, so the outer cells tokens stand on are all that matters.
        const uint64_t occupied = state.OuterCellsOfOtherSeats(-1);
        using Slots = IndexBits<BoardModel::kRewardGroupSize>;
        // The group's free cells, by their place in the group.
        unsigned free = 0;
        for (int i = 0; i < g.count; ++i)
            free |=
                unsigned{!BoardModel::IsStar(g.cells[i]) && !(occupied & BoardModel::OuterBit(g.cells[i]))}
                << i;
        if (free == 0) return;
        const CellId cell = g.cells[Slots::Nth(free, random.Range(0, Slots::Count(free)))];
        state.TokenType[cell] = static_cast<int8_t>(kind);
        UpdateTokenNum(state, kind, 1);
        MatchAction& a = out.Emit(MatchActionType::RewardTokenPlaced);
        a.cell = cell;
        a.kind = static_cast<int8_t>(kind);
    }
    /// Adds `num` to the count of a kind, never going below 0.
    static void UpdateTokenNum(MatchState& state, int tokenType, int num) {
        if (tokenType < 0 || tokenType >= kTokenRewrdTypeCount) return;
        const int32_t count = state.TokenCountDic[tokenType] + num;
        state.TokenCountDic[tokenType] = count > 0 ? count : 0;
    }
    /// The reward group of a cell, or -1.
    static int GetTokenGridIndex(CellId cell) { return BoardModel::TokenIndex(cell); }
    /// Takes every reward token off the board and zeroes the counts.
    static void Clear(MatchState& state);

private:
    static void LogRefresh(int group);
};
