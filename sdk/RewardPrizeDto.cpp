/*
 * Builds a plain prize from a Java prize object or from its parts, and formats it as text.
 */
#include "sdk/RewardPrizeDto.h"

RewardPrizeDto::RewardPrizeDto(std::string_view typeName, int32_t value, int32_t index)
    : rewardType(RewardTypeFromName(typeName)), value(value), index(index) {}

RewardPrizeDto RewardPrizeDto::FromJava(const engine::JavaObject& prize) {
    // The type is itself a Java object, so its name takes a second call; the constructor maps that
    // name to a RewardType.
    engine::JavaObject type = prize.Call<engine::JavaObject>("getRewardType");
    return RewardPrizeDto(type.Call<std::string>("name"), prize.Call<int32_t>("getValue"),
                          prize.Call<int32_t>("getIndex"));
}

std::string RewardPrizeDto::ToString() const {
    return "rewardType: " + RewardTypeName(rewardType) + ", value: " + std::to_string(value) +
           ", index: " + std::to_string(index);
}
