#pragma once

#include <memory>
#include <vector>

#include "engine/FrameHooks.h"
#include "engine/Math.h"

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
class CanvasDrawer : public IFrameDrawer {
public:
    /// The renderer must outlive the drawer. Text without a font of its own uses the game font
    /// (loaded through the asset system) unless another default is set.
    explicit CanvasDrawer(IRenderer& renderer);

    Color clearColor{0, 0, 0, 1};

    /// Draws one frame: begin, every canvas, end.
    void Draw(const std::vector<GameObject*>& roots) override;
    /// Draws the canvases of `roots` into the current frame, without beginning or ending it.
    void DrawCanvases(const std::vector<GameObject*>& roots);

    /// Graphics drawn in the last frame.
    int DrawnCount() const { return _drawn; }

    /// The font used for text when none is set: the game font's asset path.
    static constexpr const char* kDefaultFontPath = "Assets/AssetBundle/Fonts/DejaVuSans.ttf";

private:
    IRenderer& _renderer;
    std::shared_ptr<Font> _font;
    bool _fontTried = false;
    int _drawn = 0;
};

}  // namespace engine::ui
