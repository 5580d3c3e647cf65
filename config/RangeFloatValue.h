#pragma once

#include "config/TableSchema.h"

namespace VekConfig {

/// A float range; which ends are included is up to the field that holds it.
struct RangeFloatValue {
    float Min = 0;
    float Max = 0;

    bool operator==(const RangeFloatValue&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Field<0x50000, &RangeFloatValue::Min>{"Min"},
            Field<0x50001, &RangeFloatValue::Max>{"Max"},
        };
    }
};

}  // namespace VekConfig
