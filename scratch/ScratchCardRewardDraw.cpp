/*
 * Pairs a reward with a random choice of symbol positions; the shorter overload first fetches a
 * large reward and hands it on.
 */
#include "scratch/ScratchCardRewardDraw.h"

#include <algorithm>
#include <numeric>

#include "economy/RewardsManager.h"
#include "shell/RandomTools.h"

ScratchCardRewardDraw ScratchCardRewardDraw::Draw(int symbolCount, engine::Random& random) {
    return Draw(RewardsManager::Instance().GetLargeReward(), symbolCount, random);
}

ScratchCardRewardDraw ScratchCardRewardDraw::Draw(const RewardsInfo& reward, int symbolCount,
                                                  engine::Random& random) {
    ScratchCardRewardDraw draw;
    draw.rewardsInfo = reward;
    draw.spriteIndex = static_cast<int>(reward.itemInfo.itemType);
    // Range leaves out its upper bound, hence the + 1 that lets 8 come up.
    const int shown = random.Range(kMinSymbols, kMaxSymbols + 1);
    // A negative count is taken as 0; a count of 5 gives positions 0 to 4.
    std::vector<int> positions(static_cast<size_t>(std::max(symbolCount, 0)));
    std::iota(positions.begin(), positions.end(), 0);
    draw.symbolIndices = Framework::RandomTools::GetListItems(positions, shown, random);
    return draw;
}
