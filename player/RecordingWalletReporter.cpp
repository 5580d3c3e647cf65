/*
 * Appends every report to a single list in the order received, coins and cash with an empty reward
 * type.
 */
#include "player/RecordingWalletReporter.h"

void RecordingWalletReporter::LogBalanceChange(std::string_view rewardType, int64_t rewardNum) {
    _calls.push_back({"balance_change", std::string(rewardType), rewardNum});
}

void RecordingWalletReporter::AddCoin(int32_t coin) {
    _calls.push_back({"addCoin", "", coin});
}

void RecordingWalletReporter::AddCash(int64_t cash) {
    _calls.push_back({"addCash", "", cash});
}
