#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/bridge/JavaObject.h"
#include "sdk/RewardType.h"

/// A prize computed by the SDK.
struct RewardPrizeDto {
    RewardType rewardType = RewardType::Cash;
    int32_t value = 0;
    int32_t index = 0;

    RewardPrizeDto() = default;
    /// A name outside the prize vocabulary leaves the type at Cash.
    RewardPrizeDto(std::string_view typeName, int32_t value, int32_t index);
    /// Read from an SDK prize object: "getRewardType" then "name", "getValue", "getIndex".
    static RewardPrizeDto FromJava(const engine::JavaObject& prize);

    /// "rewardType: Coin, value: 5, index: 2".
    std::string ToString() const;
};
