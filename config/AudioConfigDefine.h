#pragma once

#include <string>

#include "config/TableSchema.h"

namespace VekConfig {

/// A sound name and the asset path of its clip.
struct AudioConfigDefine {
    std::string formName;
    std::string audioClipPath;

    bool operator==(const AudioConfigDefine&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Field<0x60000, &AudioConfigDefine::formName>{"formName"},
            Field<0x60001, &AudioConfigDefine::audioClipPath>{"audioClipPath"},
        };
    }
};

}  // namespace VekConfig
