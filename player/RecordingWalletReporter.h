#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "player/IWalletReporter.h"

/// A wallet reporter that keeps every call in order instead of sending it anywhere: the
/// stand-in until the SDK's reporter is installed, and what tests read.
class RecordingWalletReporter : public IWalletReporter {
  public:
    struct Call {
        std::string method;      // "balance_change", "addCoin" or "addCash"
        std::string rewardType;  // set for "balance_change" only
        int64_t num = 0;

        bool operator==(const Call&) const = default;
    };

    void LogBalanceChange(std::string_view rewardType, int64_t rewardNum) override;
    void AddCoin(int32_t coin) override;
    void AddCash(int64_t cash) override;

    const std::vector<Call>& Calls() const { return _calls; }
    void Clear() { _calls.clear(); }

  private:
    std::vector<Call> _calls;
};
