/*
 * Answers questions about an SDK reward result by asking the wrapped Java object anew; no answer
 * is stored.
 */
#include "sdk/RewardResult.h"

bool RewardResult::isDouble() const {
    return _result.Call<bool>("isDoubleReward");
}

bool RewardResult::isPaid() const {
    return _result.Call<bool>("isPaid");
}

RewardPrizeDto RewardResult::getRewardPrizeDto() const {
    engine::JavaObject prize = _result.Call<engine::JavaObject>("getPrizeValue");
    std::string name = prize.Call<engine::JavaObject>("getRewardType").Call<std::string>("name");
    // The amount comes from the boxed realValue object through intValue, whereas
    // RewardPrizeDto::FromJava reads getValue.
    int32_t value = prize.Call<engine::JavaObject>("realValue").Call<int32_t>("intValue");
    return RewardPrizeDto(name, value, prize.Call<int32_t>("getIndex"));
}

std::string RewardResult::ToString() const {
    return std::string("isDouble: ") + (isDouble() ? "True" : "False") +
           ", isPaid: " + (isPaid() ? "True" : "False");
}
