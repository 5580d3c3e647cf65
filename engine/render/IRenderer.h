#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/Math.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/TextDraw.h"

namespace engine {

class DrawList;
class Font;

/// Draws a UI canvas. Canvas space: units of the reference layout (1080 wide), origin at the lower-left
/// corner, y up. Draws between BeginFrame and EndFrame land in the order they are made.
class IRenderer {
public:
    virtual ~IRenderer() = default;

    /// The canvas in canvas units.
    virtual Vector2 CanvasSize() const = 0;
    /// Output pixels per canvas unit.
    virtual float PixelScale() const = 0;

    /// Clears the canvas to `clear` (and any letterbox bars to black).
    virtual void BeginFrame(Color clear) = 0;
    /// Finishes the frame and shows it where there is something to show it on.
    virtual void EndFrame() = 0;

    virtual void DrawSprite(const SpriteDraw& draw) = 0;
    virtual void DrawText(const TextDraw& draw) = 0;
    /// The size the text takes when laid out as DrawText would (wrapping at draw.rect.width when
    /// draw.wrap is set), in local units.
    virtual Vector2 MeasureText(const TextDraw& draw) = 0;
    /// The font size DrawText uses for draw (below draw.fontSize when best fit shrinks it).
    virtual float FittedFontSize(const TextDraw& draw) = 0;

    /// Limits drawing to a canvas rectangle, intersected with the enclosing clip; pairs with PopClip.
    virtual void PushClip(const Rect& canvasRect) = 0;
    virtual void PopClip() = 0;

    /// Told before the commands [begin, end) of `list` are drawn, so that pictures can be readied for
    /// the sprites the frame draws (and only those) in one go; renderers that need not do nothing.
    virtual void WillDraw(const DrawList& list, size_t begin, size_t end) {
        (void)list;
        (void)begin;
        (void)end;
    }

    /// The font text uses when a draw names none.
    virtual void SetDefaultFont(std::shared_ptr<Font> font) = 0;

    /// Keeps the pixels drawn so far this frame as the still layer that RestoreLayer starts a frame
    /// from; renderers that cannot keep one do nothing.
    virtual void KeepLayer() {}
    /// As KeepLayer, for the pixels inside a canvas rectangle only: the kept layer keeps its other
    /// pixels. For a frame begun by RestoreLayer, after a redraw of that rectangle.
    virtual void KeepLayerArea(const Rect& canvasRect) {
        (void)canvasRect;
        KeepLayer();
    }
    /// Begins a frame (as BeginFrame does) with the kept still layer already on it; false, and
    /// nothing begun, when no layer is kept or the output changed size since.
    virtual bool RestoreLayer() { return false; }
    /// True once what was last shown may be gone from the output (resized, uncovered, device lost),
    /// so the next frame must be drawn and shown even if it did not change; reading it clears it.
    virtual bool TakeRedrawRequest() { return false; }

    /// The pixels drawn so far this frame.
    virtual std::optional<Image> ReadPixels() = 0;
    /// Writes the pixels drawn so far as a PNG file; false (logged) when it cannot.
    virtual bool SavePNG(const std::filesystem::path& path) = 0;
};

}  // namespace engine
