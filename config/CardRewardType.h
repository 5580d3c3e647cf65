/*
 * Defines the scratch-card payout kinds and the name table that EnumToString and EnumFromName
 * search; a kind without a pair there would be printed as its number.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "config/EnumNames.h"

namespace VekConfig {

/// What a scratch-card symbol pays.
enum class CardRewardType : int32_t { Coin = 0, Cup = 1, Fragment = 2 };

template <>
struct EnumNames<CardRewardType> {
    static constexpr std::array<std::pair<CardRewardType, std::string_view>, 3> values{
        {{CardRewardType::Coin, "Coin"},
         {CardRewardType::Cup, "Cup"},
         {CardRewardType::Fragment, "Fragment"}}};
};

}  // namespace VekConfig
