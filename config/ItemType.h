/*
 * Defines the item kinds and converts them to names and back, the reverse lookup reusing
 * ItemTypeName so that each spelling is written once.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// The wallet's item kinds.
enum class ItemType : int32_t { Cash = 0, Coin = 1, Life = 2, Wheel = 3, Box = 4, Card = 5 };

// ItemTypeFromName searches only this list, so a kind left out of it could not be found by name.
inline constexpr ItemType kAllItemTypes[] = {ItemType::Cash, ItemType::Coin,  ItemType::Life,
                                             ItemType::Wheel, ItemType::Box, ItemType::Card};

/// The enumerator's name ("Cash", "Coin", ...), as saved records and log lines spell it.
constexpr std::string_view ItemTypeName(ItemType t) {
    switch (t) {
        case ItemType::Cash: return "Cash";
        case ItemType::Coin: return "Coin";
        case ItemType::Life: return "Life";
        case ItemType::Wheel: return "Wheel";
        case ItemType::Box: return "Box";
        case ItemType::Card: return "Card";
    }
    // Reached for a number cast to ItemType that matches no enumerator.
    return "";
}

constexpr std::optional<ItemType> ItemTypeFromName(std::string_view name) {
    for (ItemType t : kAllItemTypes)
        if (ItemTypeName(t) == name) return t;
    return std::nullopt;
}
