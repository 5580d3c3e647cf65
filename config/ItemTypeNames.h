/*
 * Gives the global ItemType a name table for the generic enum helpers, taking the spellings from
 * ItemTypeName so that both lookups agree. A new kind needs a pair here and a larger array size.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "config/EnumNames.h"
#include "config/ItemType.h"

namespace VekConfig {

/// The game-wide item kinds are part of the table schema.
using ::ItemType;

template <>
struct EnumNames<ItemType> {
    static constexpr std::array<std::pair<ItemType, std::string_view>, 6> values{{
        {ItemType::Cash, ItemTypeName(ItemType::Cash)},
        {ItemType::Coin, ItemTypeName(ItemType::Coin)},
        {ItemType::Life, ItemTypeName(ItemType::Life)},
        {ItemType::Wheel, ItemTypeName(ItemType::Wheel)},
        {ItemType::Box, ItemTypeName(ItemType::Box)},
        {ItemType::Card, ItemTypeName(ItemType::Card)},
    }};
};

}  // namespace VekConfig
