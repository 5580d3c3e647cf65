#pragma once

#include <string>

#include "config/ItemTypeNames.h"
#include "config/TableSchema.h"

namespace VekConfig {

/// One item kind: its name and the asset path of its icon sprite.
struct ItemDefine {
    ::ItemType ItemType = ::ItemType::Cash;
    std::string PropName;
    std::string Icon;

    bool operator==(const ItemDefine&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Field<0x80000, &ItemDefine::ItemType>{"ItemType"},
            Field<0x60001, &ItemDefine::PropName>{"PropName"},
            Field<0x60002, &ItemDefine::Icon>{"Icon"},
        };
    }
};

}  // namespace VekConfig
