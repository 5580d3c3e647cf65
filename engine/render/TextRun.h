#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {

/// A stretch of text drawn in one colour and weight.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;

    bool operator==(const TextRun&) const = default;
};

}  // namespace engine
