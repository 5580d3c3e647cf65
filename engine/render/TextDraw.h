#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/Transform2D.h"

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class FontStyle { Normal, Bold };

/// One text block laid out inside `rect` (local space) and mapped to the canvas by `transform`.
struct TextDraw {
    std::string text;
    /// Nothing uses the renderer's default font.
    std::shared_ptr<Font> font;
    /// In local units: the height of a line of text before line spacing.
    float fontSize = 40;
    FontStyle style = FontStyle::Normal;
    Color color;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Reads <color=...>, <b> and their closing tags.
    bool richText = true;
    /// Breaks lines at the rectangle's width; otherwise lines run past it.
    bool wrap = true;
    float lineSpacing = 1;
    /// Shrinks the size, down to minFontSize, until the text fits the rectangle.
    bool bestFit = false;
    float minFontSize = 10;
    Rect rect;
    Transform2D transform;

    bool operator==(const TextDraw&) const = default;
};

}  // namespace engine
