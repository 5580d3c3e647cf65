#pragma once

#include <vector>

#include "economy/RewardsInfo.h"
#include "engine/Random.h"

/// What the single scratch card pays and shows: the reward, and which of the card's symbol images
/// show the reward kind's symbol. The symbols only decorate; the reward is the one drawn.
struct ScratchCardRewardDraw {
    static constexpr int kMinSymbols = 1;
    static constexpr int kMaxSymbols = 8;

    RewardsInfo rewardsInfo;
    /// Positions in the card's symbol list of the images to show, in drawing order, all distinct.
    std::vector<int> symbolIndices;
    /// The entry of the per-kind symbol sprites to give them: the reward's ItemType value.
    int spriteIndex = 0;

    /// A large reward from the reward rules, and its symbols among `symbolCount` images.
    static ScratchCardRewardDraw Draw(int symbolCount, engine::Random& random = engine::Random::Global());
    /// The symbols for a reward already decided.
    static ScratchCardRewardDraw Draw(const RewardsInfo& reward, int symbolCount,
                                      engine::Random& random = engine::Random::Global());
};
