#pragma once

#include <cstdint>

/// Decides the coin amount a token earns on a reward cell (the reward tables live with the economy).
class ISmallRewardSource {
public:
    virtual ~ISmallRewardSource() = default;
    /// A small coin reward, at least 1 coin.
    virtual int32_t GetSmallCoinReward() = 0;
};
