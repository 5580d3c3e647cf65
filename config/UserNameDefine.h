#pragma once

#include <string>

#include "config/TableSchema.h"

namespace VekConfig {

/// One display name for generated players.
struct UserNameDefine {
    std::string UserName;

    bool operator==(const UserNameDefine&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Field<0x60000, &UserNameDefine::UserName>{"UserName"},
        };
    }
};

}  // namespace VekConfig
