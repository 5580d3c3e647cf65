#include "match/rules/RewardPool.h"

#include <limits>

#include "engine/Random.h"

RewardPool::Growth RewardPool::Grow(engine::Random& random) {
    Growth g;
    g.from = goldNum;
    const int add = random.Range(kGrowthMin, kGrowthMaxExclusive);
    // A pool left growing for years must saturate rather than wrap round to a negative amount.
    goldNum = goldNum > std::numeric_limits<int32_t>::max() - add ? std::numeric_limits<int32_t>::max()
                                                                  : goldNum + add;
    g.to = goldNum;
    return g;
}

int32_t RewardPool::Pay() {
    // Integer division: a floating-point hundredth could round an exact amount down by one.
    const int32_t amount = goldNum > 0 ? goldNum / 100 : 0;
    goldNum -= amount;
    return amount;
}
