#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "config/EnumNames.h"

namespace VekConfig {

/// Kinds of sound; part of the table schema although no record field uses it.
enum class AudioType : int32_t { LongMusic = 0, ShortSound = 1 };

template <>
struct EnumNames<AudioType> {
    static constexpr std::array<std::pair<AudioType, std::string_view>, 2> values{
        {{AudioType::LongMusic, "LongMusic"}, {AudioType::ShortSound, "ShortSound"}}};
};

}  // namespace VekConfig
