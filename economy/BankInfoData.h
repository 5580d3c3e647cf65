#pragma once

#include <cstdint>
#include <string>

/// The figures of one cash-out target row.
struct BankInfoData {
    /// The target in whole cash units.
    int32_t Num = 0;
    bool isCash = true;
    /// "$" and the target, grouped ("$1,000").
    std::string NumText;
    /// Balance over target; the progress bar clamps it to 0 … 1.
    float progress = 0;
    /// Balance and target in compact form ("$997.91/$1,000", "2.5M/200M").
    std::string ProgressText;
};
