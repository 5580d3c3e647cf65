#pragma once

#include <cstdint>

#include "config/TableSchema.h"

namespace VekConfig {

/// An integer range; which ends are included is up to the field that holds it.
struct RangeIntValue {
    int32_t Min = 0;
    int32_t Max = 0;

    bool operator==(const RangeIntValue&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Field<0x10000, &RangeIntValue::Min>{"Min"},
            Field<0x10001, &RangeIntValue::Max>{"Max"},
        };
    }
};

}  // namespace VekConfig
