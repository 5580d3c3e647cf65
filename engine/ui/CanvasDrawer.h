#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/FrameHooks.h"
#include "engine/Math.h"
#include "engine/render/DrawList.h"

namespace engine {
class Font;
class GameObject;
class IRenderer;
}  // namespace engine

namespace engine::ui {

/// The frame loop's draw step: draws every canvas of the loaded scenes through a renderer, canvases
/// by sorting order, each tree parent before children and siblings in order. Inactive objects and
/// disabled graphics are skipped, CanvasGroup alphas multiply down the tree, and RectMasks clip their
/// children.
///
/// A frame is first recorded; one that would show what the last shown frame shows is neither drawn
/// nor presented. The frame's still layer (see StillLayer) is drawn again only when it changed.
class CanvasDrawer : public IFrameDrawer {
public:
    /// The renderer must outlive the drawer. Text without a font of its own uses the game font
    /// (loaded through the asset system) unless another default is set.
    explicit CanvasDrawer(IRenderer& renderer);

    Color clearColor{0, 0, 0, 1};

    /// Draws and presents one frame (begin, every canvas, end), unless nothing changed.
    void Draw(const std::vector<GameObject*>& roots) override;
    bool LastFramePresented() const override { return _lastPresented; }
    /// Draws the canvases of `roots` into the current frame, without beginning or ending it and
    /// without a still layer.
    void DrawCanvases(const std::vector<GameObject*>& roots);
    /// The next Draw draws and presents the frame even if it did not change.
    void Invalidate() { _invalid = true; }

    /// Graphics drawn in the last frame.
    int DrawnCount() const { return _drawn; }
    /// Frames presented since the drawer was made.
    int64_t PresentedCount() const { return _presented; }

    /// The font used for text when none is set: the game font's asset path.
    static constexpr const char* kDefaultFontPath = "Assets/AssetBundle/Fonts/DejaVuSans.ttf";

private:
    /// Canvas units drawn again around the pictures of the still layer that changed, for the soft
    /// edges and the rounding of their copies.
    static constexpr float kChangedAreaMargin = 4;

    /// Records every canvas of `roots` into `_frame` (with its still layer when `layered`).
    void Record(const std::vector<GameObject*>& roots, bool layered);
    void LoadFont();

    IRenderer& _renderer;
    std::shared_ptr<Font> _font;
    bool _fontTried = false;
    int _drawn = 0;
    DrawRecorder _recorder;
    DrawList _frame;
    DrawList _above;
    DrawList _shown;
    bool _hasShown = false;
    bool _invalid = true;
    bool _lastPresented = false;
    // The commands the renderer's kept still layer was drawn from.
    DrawList _layer;
    bool _hasLayer = false;
    int64_t _presented = 0;
};

}  // namespace engine::ui
