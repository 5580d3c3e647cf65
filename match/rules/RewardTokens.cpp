/*
 * Lays reward tokens on the board and keeps the count of each kind in step with them. A new
 * token's kind is drawn from those counts, and its count rises before the next group draws, so
 * filling the groups in turn brings in missing kinds first.
 */
#include "match/rules/RewardTokens.h"

#include <algorithm>
#include <string>

#include "engine/Random.h"
#include "match/rules/BoardModel.h"
#include "match/rules/MatchState.h"
#include "match/rules/TokenRewrdType.h"
#include "shell/MyLog.h"

int RewardTokens::GetTokenRewardType(const MatchState& state, engine::Random& random) {
    IndexList<kTokenRewrdTypeCount> missing;
    for (int kind = 0; kind < kTokenRewrdTypeCount; ++kind)
        missing.AddIf(kind, state.TokenCountDic[kind] <= 0);
    // The upper bound is exclusive: with two kinds missing, the index drawn is 0 or 1.
    if (!missing.Empty()) return missing[random.Range(0, missing.Count())];
    return random.Range(0, kTokenRewrdTypeCount);
}

void RewardTokens::ResetTokenRewards(MatchState& state, engine::Random& random, MatchActionBuffer& out,
                                     bool writeLog) {
    if (writeLog) Framework::MyLog::Log("重置Token奖励");
    // Nothing is cleared first, so an empty board needs Clear beforehand.
    for (int group = 0; group < BoardModel::kRewardGroupCount; ++group)
        RefreshTokenRewards(state, group, random, out, false);
}

void RewardTokens::RefreshTokenRewards(MatchState& state, int group, engine::Random& random,
                                       MatchActionBuffer& out, bool writeLog) {
    if (group < 0 || group >= BoardModel::kRewardGroupCount) return;
    if (writeLog) Framework::MyLog::Log("刷新Token：" + std::to_string(group) + "的奖励");
    // Drawn before the search for a free cell, so the random source advances even when the group
    // stays empty; moving this would change the matches that a given seed produces.
    const int kind = GetTokenRewardType(state, random);
    const RewardGroup& g = BoardModel::Group(group);
    // Reward groups lie on the outer track, so the outer cells tokens stand on are all that matters.
    const uint64_t occupied = state.OuterCellsOfOtherSeats(-1);
    IndexList<BoardModel::kRewardGroupSize> free;
    for (int i = 0; i < g.count; ++i)
        free.AddIf(g.cells[i],
                   !BoardModel::IsStar(g.cells[i]) && !(occupied & BoardModel::OuterBit(g.cells[i])));
    if (free.Empty()) return;
    const CellId cell = static_cast<CellId>(free[random.Range(0, free.Count())]);
    state.TokenType[cell] = static_cast<int8_t>(kind);
    UpdateTokenNum(state, kind, 1);
    MatchAction& a = out.Emit(MatchActionType::RewardTokenPlaced);
    a.cell = cell;
    a.kind = static_cast<int8_t>(kind);
}

void RewardTokens::UpdateTokenNum(MatchState& state, int tokenType, int num) {
    // A kind of -1, meaning no token, is ignored, so the array is never indexed out of range.
    if (tokenType < 0 || tokenType >= kTokenRewrdTypeCount) return;
    state.TokenCountDic[tokenType] = std::max(0, state.TokenCountDic[tokenType] + num);
}

int RewardTokens::GetTokenGridIndex(CellId cell) {
    return BoardModel::TokenIndex(cell);
}

void RewardTokens::Clear(MatchState& state) {
    // Empty cells hold -1, not 0, which is a valid kind; a newly made MatchState has zeros here
    // and needs this call before it reads as empty.
    state.TokenType.fill(kNoRewardToken);
    state.TokenCountDic.fill(0);
}
