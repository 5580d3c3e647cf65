#pragma once

#include "match/rules/CellId.h"
#include "match/rules/MatchActionBuffer.h"

namespace engine {
class Random;
}

struct MatchState;

/// The reward tokens on the outer track: one per reward group, laid on a free cell of the group,
/// kinds missing from the board drawn first.
class RewardTokens {
public:
    /// The kind for a new reward token: one of the kinds with no token on the board, else any kind.
    static int GetTokenRewardType(const MatchState& state, engine::Random& random);
    /// Lays one reward token in every group (at the start of a match).
    static void ResetTokenRewards(MatchState& state, engine::Random& random, MatchActionBuffer& out,
                                  bool writeLog);
    /// Lays a new reward token in one group on a cell no token stands on; a group without such a cell
    /// stays empty.
    static void RefreshTokenRewards(MatchState& state, int group, engine::Random& random,
                                    MatchActionBuffer& out, bool writeLog);
    /// Adds `num` to the count of a kind, never going below 0.
    static void UpdateTokenNum(MatchState& state, int tokenType, int num);
    /// The reward group of a cell, or -1.
    static int GetTokenGridIndex(CellId cell);
    /// Takes every reward token off the board and zeroes the counts.
    static void Clear(MatchState& state);
};
