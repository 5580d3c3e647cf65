#include "economy/CashOutRules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/Platform.h"

namespace {

/// `hundredths` / 100 in its shortest form without group separators: 250 -> "2.5", 20000 -> "200".
std::string Hundredths(int64_t hundredths) {
    std::string text = std::to_string(hundredths / 100);
    // Expects a value of 0 or more. A leading zero in the cents stays and a trailing one goes:
    // 1205 gives "12.05", 1230 gives "12.3".
    const int64_t cents = hundredths % 100;
    if (cents != 0) {
        text += engine::Platform::Culture().decimalSeparator;
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
    }
    return text;
}

/// `value` cut to two decimals. The tolerance keeps a quotient such as 12290 / 1000, which lands a
/// hair below 12.29 in binary, from losing a whole hundredth.
int64_t CutHundredths(double value) {
    const double scaled = value * 100.0;
    return static_cast<int64_t>(std::floor(scaled + std::fabs(scaled) * 1e-12));
}

/// LimitNum of a cash amount, worked out from its whole hundredths so no digit is lost.
std::string LimitHundredths(int64_t hundredths) {
    if (hundredths <= 0) return "0";
    if (hundredths >= 100000000) return Hundredths(hundredths / 1000000) + "M";
    if (hundredths >= 1000000) return Hundredths(hundredths / 1000) + "K";
    return engine::Platform::FormatHundredths(hundredths);
}

}  // namespace

BankInfoData CashOutRules::RowData(int rowIndex, int32_t cashHundredths, int32_t coins) {
    // Rows 0 and 1 are cash targets of 1,000 and 2,000; rows 2 and 3 repeat them in coins.
    return TargetData(1000 * (rowIndex % 2 + 1), rowIndex < 2, cashHundredths, coins);
}

BankInfoData CashOutRules::RowData(const VekConfig::CashOutDefine& define, int32_t cashHundredths,
                                   int32_t coins) {
    return TargetData(define.CashOutNum, define.CashOutType == VekConfig::CashOutType::cash, cashHundredths,
                      coins);
}

BankInfoData CashOutRules::TargetData(int32_t num, bool isCash, int32_t cashHundredths, int32_t coins) {
    BankInfoData data;
    data.Num = num;
    data.isCash = isCash;
    data.NumText = "$" + engine::Platform::FormatNumber(num, "N0");
    if (isCash) {
        data.progress = num != 0 ? static_cast<float>(static_cast<double>(cashHundredths) / 100.0 / num) : 0.0f;
        data.ProgressText = "$" + LimitHundredths(cashHundredths) + "/$" + LimitNum(num);
    } else {
        const int64_t target = static_cast<int64_t>(num) * kCoinsPerCash;
        data.progress =
            target != 0 ? static_cast<float>(static_cast<double>(coins) / static_cast<double>(target)) : 0.0f;
        data.ProgressText =
            LimitNum(coins) + "/" + LimitNum(static_cast<int32_t>(std::min<int64_t>(target, INT32_MAX)));
    }
    return data;
}

std::string CashOutRules::LimitNum(int32_t num) {
    if (num <= 0) return "0";
    // Whole-number division cuts exactly where a binary quotient could lose a hundredth.
    if (num >= 1000000) return Hundredths(num / 10000) + "M";
    // 12,345 / 10 is 1,234 hundredths, hence "12.34K"; 999,999 still gives "999.99K" and does not
    // round up to a million.
    if (num >= 10000) return Hundredths(num / 10) + "K";
    return engine::Platform::FormatNumber(num, "N0");
}

std::string CashOutRules::LimitNum(float num) {
    // Written as a negated comparison so that NaN also ends here as "0".
    if (!(num > 0)) return "0";
    const double value = num;
    if (value / 1000000.0 >= 1) return Hundredths(CutHundredths(value / 1000000.0)) + "M";
    if (value / 1000.0 >= 10) return Hundredths(CutHundredths(value / 1000.0)) + "K";
    return engine::Platform::FormatNumber(value, "N2");
}

bool CashOutRules::TargetReached(int32_t num, bool isCash, int32_t cashHundredths, int32_t coins) {
    if (num <= 0) return false;
    return isCash ? static_cast<int64_t>(cashHundredths) >= static_cast<int64_t>(num) * 100
                  : static_cast<int64_t>(coins) >= static_cast<int64_t>(num) * kCoinsPerCash;
}

std::string CashOutRules::RedeemTip(int32_t num, bool isCash, int32_t cashHundredths, int32_t coins) {
    if (TargetReached(num, isCash, cashHundredths, coins)) return kNoPayoutsTip;
    return isCash ? "You have not enough cash." : "You have not enough coin.";
}
