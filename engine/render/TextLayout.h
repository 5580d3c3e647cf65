#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/render/TextRun.h"

namespace engine {

/// Breaks styled runs into lines. Widths come from a measuring function, so the layout is the same
/// whatever draws it.
class TextLayout {
public:
    /// Width of a piece of text in layout units.
    using Measure = std::function<float(std::string_view text, bool bold)>;

    struct Run {
        std::string text;
        Color color;
        bool bold = false;
        /// From the start of the line.
        float x = 0;
        float width = 0;
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0;
    };

    /// Lays runs out in lines; "\n" always breaks, and with maxWidth > 0 lines also break between words
    /// (or inside a word that alone is wider than maxWidth). Spaces at a wrapped line's end are dropped.
    static TextLayout Build(const std::vector<TextRun>& runs, const Measure& measure, float maxWidth);

    const std::vector<Line>& Lines() const { return _lines; }
    /// Width of the widest line.
    float Width() const { return _width; }

private:
    std::vector<Line> _lines;
    float _width = 0;
};

}  // namespace engine
