#pragma once

#include <string>

#include "engine/bridge/JavaObject.h"
#include "sdk/RewardPrizeDto.h"

/// An SDK reward result, kept unread (possibly null) and queried on each call.
class RewardResult {
public:
    explicit RewardResult(engine::JavaObject result) : _result(std::move(result)) {}

    bool isDouble() const;
    bool isPaid() const;
    /// The prize: "getPrizeValue", then its type's "name", "realValue"'s "intValue" and "getIndex".
    RewardPrizeDto getRewardPrizeDto() const;
    /// "isDouble: True, isPaid: False".
    std::string ToString() const;

    const engine::JavaObject& JavaResult() const { return _result; }

private:
    engine::JavaObject _result;
};
