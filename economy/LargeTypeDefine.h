#pragma once

#include <cstdint>
#include <vector>

#include "config/ItemType.h"

/// A kind table: for cash balances up to `CashLimit` (-1: any), the kinds a large reward may
/// take and their chances in percent.
struct LargeTypeDefine {
    int32_t CashLimit = -1;
    std::vector<ItemType> RewardIDList;
    std::vector<int32_t> RewardProbList;

    LargeTypeDefine(int32_t cashLimit, std::vector<ItemType> rewardTypeList,
                    std::vector<int32_t> rewardProbList)
        : CashLimit(cashLimit),
          RewardIDList(std::move(rewardTypeList)),
          RewardProbList(std::move(rewardProbList)) {}

    /// Whether the table applies to a cash balance (its limit is inclusive).
    bool Admits(int64_t cash) const { return CashLimit == -1 || cash <= CashLimit; }
};
