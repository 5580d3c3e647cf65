#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "config/EnumNames.h"

namespace VekConfig {

/// The currency a cash-out target is measured in.
enum class CashOutType : int32_t { cash = 0, coin = 1 };

template <>
struct EnumNames<CashOutType> {
    static constexpr std::array<std::pair<CashOutType, std::string_view>, 2> values{
        {{CashOutType::cash, "cash"}, {CashOutType::coin, "coin"}}};
};

}  // namespace VekConfig
