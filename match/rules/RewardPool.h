#pragma once

#include <cstdint>

namespace engine {
class Random;
}

/// The match's coin jackpot: starts at ten million, grows by a few coins every few seconds and
/// pays one hundredth of itself to a seat that completes its collection of reward-token kinds.
class RewardPool {
public:
    static constexpr int32_t kStartGold = 10'000'000;
    /// Each growth step adds an integer drawn from [kGrowthMin, kGrowthMaxExclusive).
    static constexpr int kGrowthMin = 30;
    static constexpr int kGrowthMaxExclusive = 60;

    struct Growth {
        int32_t from = 0;
        int32_t to = 0;
    };

    int32_t goldNum = kStartGold;

    void Reset() { goldNum = kStartGold; }
    /// One growth step; returns the amounts to count the shown number between.
    Growth Grow(engine::Random& random);
    /// Takes one hundredth of the pool (truncated) out of it and returns it.
    int32_t Pay();

    bool operator==(const RewardPool&) const = default;
};
