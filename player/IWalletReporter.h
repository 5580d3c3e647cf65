#pragma once

#include <cstdint>
#include <string_view>

/// Where the wallet reports every coin and cash addition and every balance change. The host SDK's
/// implementation is installed at start-up; the wallet itself never reads anything back from it.
class IWalletReporter {
  public:
    virtual ~IWalletReporter() = default;

    /// Sends the "balance_change" analytics event: `rewardType` is the item kind's name ("Cash",
    /// "Coin", "Life", "Wheel", "Box", "Card") and `rewardNum` the amount added.
    virtual void LogBalanceChange(std::string_view rewardType, int64_t rewardNum) = 0;
    /// Mirrors a coin addition to the SDK's player profile.
    virtual void AddCoin(int32_t coin) = 0;
    /// Mirrors a cash addition (in hundredths) to the SDK's player profile.
    virtual void AddCash(int64_t cash) = 0;
};
