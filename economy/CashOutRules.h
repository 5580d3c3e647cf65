#pragma once

#include <cstdint>
#include <string>

#include "config/CashOutDefine.h"
#include "economy/BankInfoData.h"

/// The cash-out screen's rules: target rows, compact numbers and the redeem answer. The screen
/// only reads balances; nothing here changes the wallet.
class CashOutRules {
public:
    /// Coins that a coin row counts for one cash unit.
    static constexpr int32_t kCoinsPerCash = 200000;

    /// Row `rowIndex` of the layout: targets 1,000 and 2,000 in turn, cash for the first two rows.
    static BankInfoData RowData(int rowIndex, int32_t cashHundredths, int32_t coins);
    /// The row a cash-out table row describes (its target and currency).
    static BankInfoData RowData(const VekConfig::CashOutDefine& define, int32_t cashHundredths,
                                int32_t coins);
    /// A target of `num` whole cash units, measured in cash or in coins.
    static BankInfoData TargetData(int32_t num, bool isCash, int32_t cashHundredths, int32_t coins);

    /// Compact text: "0" up to 0, millions as "2.5M", from 10,000 thousands as "12.34K" (both cut,
    /// not rounded, to two decimals), smaller numbers grouped ("9,999").
    static std::string LimitNum(int32_t num);
    /// The same for an amount with cents: below 10,000 it keeps two decimals ("997.91").
    static std::string LimitNum(float num);

    /// Whether the balance has reached a target of `num` whole cash units (in cash or in coins).
    static bool TargetReached(int32_t num, bool isCash, int32_t cashHundredths, int32_t coins);
    /// The tip a redeem button answers with: "not enough" below the target; at or above it, that
    /// this version sends no payouts, so that a player holding the amount is not told a falsehood.
    static std::string RedeemTip(int32_t num, bool isCash, int32_t cashHundredths, int32_t coins);

    static constexpr const char* kNoPayoutsTip = "Payouts are not available in this version.";
};
