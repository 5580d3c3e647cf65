#pragma once

#include <cstdint>

#include "config/TableSchema.h"

namespace VekConfig {

/// An item id with an amount, as the table schema stores it (not the wallet's ItemInfo).
struct ItemInfo {
    int32_t ItemID = 0;
    int32_t ItemNum = 0;

    bool operator==(const ItemInfo&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Field<0x10000, &ItemInfo::ItemID>{"ItemID"},
            Field<0x10001, &ItemInfo::ItemNum>{"ItemNum"},
        };
    }
};

}  // namespace VekConfig
