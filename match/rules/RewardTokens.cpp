#include "match/rules/RewardTokens.h"

#include <string>

#include "shell/MyLog.h"

void RewardTokens::ResetTokenRewards(MatchState& state, engine::Random& random, MatchActionBuffer& out,
                                     bool writeLog) {
    if (writeLog) Framework::MyLog::Log("重置Token奖励");
    // Nothing is cleared first, so an empty board needs Clear beforehand.
    for (int group = 0; group < BoardModel::kRewardGroupCount; ++group)
        RefreshTokenRewards(state, group, random, out, false);
}

void RewardTokens::LogRefresh(int group) {
    Framework::MyLog::Log("刷新Token：" + std::to_string(group) + "的奖励");
}

void RewardTokens::Clear(MatchState& state) {
    // Empty cells hold -1, not 0, which is a valid kind; a newly made MatchState has zeros here
    // and needs this call before it reads as empty.
    state.TokenType.fill(kNoRewardToken);
    state.TokenCountDic.fill(0);
}
