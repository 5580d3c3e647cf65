/*
 * Defines a plain table row; its Fields() tuple ties each member to a numeric tag and a name, so a
 * new member needs its own entry there to be part of the schema.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/TableSchema.h"

namespace VekConfig {

/// The icons of one cash-out payout method.
struct AtlasPathDefine {
    int32_t OutCashIndex = 0;
    std::string ButtonIcon;
    std::string ItemIcon;

    bool operator==(const AtlasPathDefine&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Field<0x10000, &AtlasPathDefine::OutCashIndex>{"OutCashIndex"},
            Field<0x60001, &AtlasPathDefine::ButtonIcon>{"ButtonIcon"},
            Field<0x60002, &AtlasPathDefine::ItemIcon>{"ItemIcon"},
        };
    }
};

}  // namespace VekConfig
