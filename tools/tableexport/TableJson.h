#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "config/EnumNames.h"
#include "config/TableSchema.h"
#include "tools/tableexport/DesignDataError.h"

// Design-data rows as JSON objects, read through the same field lists as the table file:
// keys are field names, nested records are objects, lists are arrays, enumerations are
// enumerator names (or numbers). A missing key keeps the field's default.

namespace tableexport {

// Declared ahead because ValueFromJson calls it for nested records while its body calls
// ValueFromJson in turn.
template <VekConfig::TableRecord R>
void RecordFromJson(const nlohmann::json& json, R& record, const std::string& where);

// The bool test has to come before the integral one, since std::is_integral_v is true for bool as
// well.
template <class T>
std::string JsonKindName() {
    if constexpr (VekConfig::IsTableList<T>::value)
        return "an array";
    else if constexpr (std::is_same_v<T, bool>)
        return "true or false";
    else if constexpr (std::is_same_v<T, std::string>)
        return "a string";
    else if constexpr (std::is_same_v<T, float>)
        return "a number";
    else if constexpr (std::is_enum_v<T>)
        return "an enumerator name";
    else if constexpr (std::is_integral_v<T>)
        return "a whole number";
    else
        return "an object";
}

template <class T>
void ValueFromJson(const nlohmann::json& json, T& out, const std::string& where) {
    auto fail = [&]() -> void {
        throw DesignDataError(where + ": expected " + JsonKindName<T>() + ", found " + json.dump());
    };
    if constexpr (VekConfig::IsTableList<T>::value) {
        if (!json.is_array()) fail();
        out.clear();
        for (size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            ValueFromJson(json[i], element, where + "[" + std::to_string(i) + "]");
            out.push_back(std::move(element));
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) fail();
        out = json.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) fail();
        out = json.get<std::string>();
    } else if constexpr (std::is_same_v<T, float>) {
        if (!json.is_number()) fail();
        out = json.get<float>();
    } else if constexpr (std::is_integral_v<T>) {
        // Both signed and unsigned JSON integers pass, but 3.0 does not, because it is stored as a
        // floating-point number.
        if (!json.is_number_integer()) fail();
        // The parser stores non-negative integers as unsigned, so only the upper limit matters
        // here: 300 for a uint8_t field is over 255 and fails.
        if (json.is_number_unsigned()) {
            if (json.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                throw DesignDataError(where + ": " + json.dump() + " is too large");
            out = static_cast<T>(json.get<uint64_t>());
        } else {
            // Negative numbers come this way: -1 for an unsigned field is below its minimum of 0
            // and fails instead of wrapping to a large value.
            const int64_t v = json.get<int64_t>();
            if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
                throw DesignDataError(where + ": " + json.dump() + " is out of range");
            out = static_cast<T>(v);
        }
    } else if constexpr (std::is_enum_v<T>) {
        if (json.is_string()) {
            auto value = VekConfig::EnumFromName<T>(json.get<std::string>());
            if (!value) {
                std::string known;
                for (const auto& [v, name] : VekConfig::EnumNames<T>::values)
                    known += (known.empty() ? "" : ", ") + std::string(name);
                throw DesignDataError(where + ": unknown enumerator " + json.dump() + " (known: " + known +
                                      ")");
            }
            out = *value;
        } else {
            // Going through the underlying integer type reuses the range checks above. The number
            // is not compared with the enumerator names.
            std::underlying_type_t<T> number{};
            ValueFromJson(json, number, where);
            out = static_cast<T>(number);
        }
    } else {
        RecordFromJson(json, out, where);
    }
}

/// Fills a record from a JSON object; an unknown key is an error, so a misspelt field
/// never vanishes silently.
template <VekConfig::TableRecord R>
void RecordFromJson(const nlohmann::json& json, R& record, const std::string& where) {
    if (!json.is_object()) throw DesignDataError(where + ": expected an object, found " + json.dump());
    // The loop runs over the keys present in the JSON, so a field without a key is not touched and
    // keeps what the caller put there.
    for (auto item = json.begin(); item != json.end(); ++item) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        bool known = false;
        VekConfig::ForEachField<R>([&](const auto& field) {
            // The visitor sees each field in turn and cannot stop early, so the fields that do not
            // match are passed over.
            if (field.name != key) return;
            known = true;
            ValueFromJson(value, record.*field.member, where + "." + key);
        });
        if (!known) {
            std::string names;
            VekConfig::ForEachField<R>(
                [&](const auto& field) { names += (names.empty() ? "" : ", ") + std::string(field.name); });
            throw DesignDataError(where + ": unknown field \"" + key + "\" (fields: " + names + ")");
        }
    }
}

}  // namespace tableexport
