/*
 * Defines an integer pair as a table type; nothing here makes Int_Key unique, and equality
 * compares the value as well as the key.
 */
#pragma once

#include <cstdint>

#include "config/TableSchema.h"

namespace VekConfig {

/// An integer key with an integer value.
struct KeyInt_ValueInt {
    int32_t Int_Key = 0;
    int32_t Int_Value = 0;

    bool operator==(const KeyInt_ValueInt&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Field<0x10000, &KeyInt_ValueInt::Int_Key>{"Int_Key"},
            Field<0x10001, &KeyInt_ValueInt::Int_Value>{"Int_Value"},
        };
    }
};

}  // namespace VekConfig
