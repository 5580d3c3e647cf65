/*
 * Defines an integer key with owned text as a table type; copying a row copies its string, and
 * equality compares both key and text.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/TableSchema.h"

namespace VekConfig {

/// An integer key with a text value.
struct KeyInt_ValueString {
    int32_t Int_Key = 0;
    std::string String_Value;

    bool operator==(const KeyInt_ValueString&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Field<0x10000, &KeyInt_ValueString::Int_Key>{"Int_Key"},
            Field<0x60001, &KeyInt_ValueString::String_Value>{"String_Value"},
        };
    }
};

}  // namespace VekConfig
