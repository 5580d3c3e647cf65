/*
 * Sends wallet additions to the KelmorAndroid singleton, one call for each.
 */
#include "sdk/KelmorWalletReporter.h"

#include <string>

#include "sdk/KelmorAndroid.h"
#include "sdk/KelmorEvent.h"
#include "sdk/KelmorLog.h"

void KelmorWalletReporter::LogBalanceChange(std::string_view rewardType, int64_t rewardNum) {
    KelmorLog record(KelmorEvent::balance_change);
    record.rewardType = std::string(rewardType);
    record.rewardNum = rewardNum;
    // log receives the address of a local record, which is valid only until this method returns.
    KelmorAndroid::Instance().log(&record);
}

void KelmorWalletReporter::AddCoin(int32_t coin) {
    KelmorAndroid::Instance().addCoin(coin);
}

void KelmorWalletReporter::AddCash(int64_t cash) {
    KelmorAndroid::Instance().addCash(cash);
}
