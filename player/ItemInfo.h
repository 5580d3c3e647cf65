#pragma once

#include <cstdint>

#include "config/ItemType.h"

/// One item kind with an amount: the unit in which every reward and wallet change travels.
struct ItemInfo {
    ItemType itemType = ItemType::Cash;
    int32_t itemNum = 0;

    ItemInfo() = default;
    ItemInfo(ItemType type, int32_t num) : itemType(type), itemNum(num) {}

    bool operator==(const ItemInfo&) const = default;
};
