/*
 * Gathers a label's fields and placement into one TextDraw and passes it to the renderer, doing no
 * layout here.
 */
#include "engine/ui/Text.h"

#include "engine/Platform.h"
#include "engine/render/IRenderer.h"

namespace engine::ui {

void Text::SetNumber(double value, std::string_view format) {
    // Only the formatted string is kept, so a changed value needs another call.
    text = Platform::FormatNumber(value, format);
}

TextDraw Text::MakeDraw(const GraphicDrawArgs& args) const {
    TextDraw d;
    d.text = text;
    d.font = font;
    d.fontSize = fontSize;
    d.style = fontStyle;
    d.color = GetDrawColor();
    d.color.a *= args.alpha;
    d.alignment = alignment;
    d.richText = richText;
    d.wrap = wrap;
    d.lineSpacing = lineSpacing;
    d.bestFit = bestFit;
    d.minFontSize = minFontSize;
    d.rect = args.rect;
    d.transform = args.toCanvas;
    return d;
}

void Text::Draw(const GraphicDrawArgs& args) {
    if (text.empty()) return;
    TextDraw d = MakeDraw(args);
    // This alpha already includes args.alpha, so either factor at zero skips the draw.
    if (d.color.a <= 0) return;
    args.renderer.DrawText(d);
}

}  // namespace engine::ui
