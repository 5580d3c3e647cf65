/*
 * Defines a float triple as a table type; equality compares the components exactly, with no
 * tolerance, and a NaN component makes a vector unequal to itself.
 */
#pragma once

#include "config/TableSchema.h"

namespace VekConfig {

/// A three-component vector.
struct GlobalsVector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    bool operator==(const GlobalsVector3&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Field<0x50000, &GlobalsVector3::x>{"x"},
            Field<0x50001, &GlobalsVector3::y>{"y"},
            Field<0x50002, &GlobalsVector3::z>{"z"},
        };
    }
};

}  // namespace VekConfig
