#pragma once

#include "player/IWalletReporter.h"

/// Reports wallet additions to the host SDK: the "balance_change" analytics event and the
/// profile's coin and cash mirrors.
class KelmorWalletReporter : public IWalletReporter {
public:
    void LogBalanceChange(std::string_view rewardType, int64_t rewardNum) override;
    void AddCoin(int32_t coin) override;
    void AddCash(int64_t cash) override;
};
