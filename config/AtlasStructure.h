#pragma once

#include <string>

#include "config/TableSchema.h"

namespace VekConfig {

/// A sprite by sheet: the atlas asset path and the sprite's name in it.
struct AtlasStructure {
    std::string AtlasPath;
    std::string SpriteName;

    bool operator==(const AtlasStructure&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Field<0x60000, &AtlasStructure::AtlasPath>{"AtlasPath"},
            Field<0x60001, &AtlasStructure::SpriteName>{"SpriteName"},
        };
    }
};

}  // namespace VekConfig
