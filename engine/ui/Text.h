#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/TextDraw.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Font;
}

namespace engine::ui {

/// A text label laid out inside the object's rectangle. With `richText` it reads <color=…> (and
/// <b>) tags. Without a font it uses the renderer's default font.
class Text : public Cloneable<Text, Graphic> {
public:
    Text() { raycastTarget = false; }

    std::string text;
    std::shared_ptr<Font> font;
    float fontSize = 40;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    /// Breaks lines at the rectangle's width.
    bool wrap = true;
    float lineSpacing = 1;
    /// Shrinks the font size, down to minFontSize, until the text fits.
    bool bestFit = false;
    float minFontSize = 10;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    /// Shows a number in a .NET-style number format ("N0", "N2") of the platform's culture.
    void SetNumber(double value, std::string_view format = "N0");

    /// The draw description for the given placement (shared with measuring).
    TextDraw MakeDraw(const GraphicDrawArgs& args) const;
    void Draw(const GraphicDrawArgs& args) override;
};

}  // namespace engine::ui
