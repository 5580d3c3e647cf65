#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace VekConfig {

/// Specialised per table enumeration: `values`, an array of (enumerator, name) pairs.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::values;
};

/// The enumerator's name, or its number when no enumerator has that value.
template <NamedEnum E>
std::string EnumToString(E value) {
    for (const auto& [v, name] : EnumNames<E>::values)
        if (v == value) return std::string(name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [v, n] : EnumNames<E>::values)
        if (n == name) return v;
    return std::nullopt;
}

}  // namespace VekConfig
