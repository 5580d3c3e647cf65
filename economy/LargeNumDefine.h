#pragma once

#include <cstdint>

#include "config/ItemType.h"

/// An amount table: for balances of `itemType` up to `LimitNum` (-1: any), the large and the small
/// amount, each with its spread.
struct LargeNumDefine {
    ItemType itemType = ItemType::Cash;
    int32_t LimitNum = -1;
    int32_t RewardCount_H = 0;
    int32_t FloatCount_H = 0;
    int32_t RewardCount_L = 0;
    int32_t FloatCount_L = 0;

    LargeNumDefine(ItemType type, int32_t limitNum, int32_t rewardCount_H, int32_t floatCount_H,
                   int32_t rewardCOunt_L, int32_t floatCount_L)
        : itemType(type),
          LimitNum(limitNum),
          RewardCount_H(rewardCount_H),
          FloatCount_H(floatCount_H),
          RewardCount_L(rewardCOunt_L),
          FloatCount_L(floatCount_L) {}

    /// Whether the table applies to a balance of `type` (its limit is inclusive).
    bool Admits(ItemType type, int64_t balance) const {
        return itemType == type && (LimitNum == -1 || balance <= LimitNum);
    }
};
