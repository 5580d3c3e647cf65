#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/render/TextRun.h"

namespace engine {

/// The rich-text markup of labels: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red> (and the other
/// common colour names), <b>, with their closing tags; tags nest. A tag that is not understood, or a
/// closing tag without its opening one, stays in the text as written.
class RichText {
public:
    /// Splits text into runs; colours from tags keep the base colour's alpha as a factor.
    static std::vector<TextRun> Parse(std::string_view text, Color baseColor, bool baseBold = false);
    /// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name, optionally in quotes.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
