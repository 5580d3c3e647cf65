/*
 * Draws each root canvas by fitting it to the screen, mapping its world space into the renderer's
 * canvas and walking its tree. One callback draws a node's graphics and may open a clip; the other
 * closes that clip again. Draw wraps this in a frame of its own, whereas DrawCanvases relies on
 * its caller to have begun one.
 */
#include "engine/ui/CanvasDrawer.h"

#include <algorithm>

#include "engine/assets/AssetSystem.h"
#include "engine/render/Font.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

CanvasDrawer::CanvasDrawer(IRenderer& renderer) : _renderer(renderer) {}

void CanvasDrawer::Draw(const std::vector<GameObject*>& roots) {
    _renderer.BeginFrame(clearColor);
    DrawCanvases(roots);
    _renderer.EndFrame();
}

void CanvasDrawer::DrawCanvases(const std::vector<GameObject*>& roots) {
    if (!_fontTried) {
        // Set before loading, so a font that fails to load is not tried again on later frames.
        _fontTried = true;
        _font = AssetSystem::Get().LoadFont(kDefaultFontPath);
        if (_font) _renderer.SetDefaultFont(_font);
    }
    _drawn = 0;
    const Vector2 target = _renderer.CanvasSize();
    for (Canvas* canvas : Canvas::CollectRoots(roots)) {
        canvas->FitToScreen();
        const CanvasCamera camera = canvas->GetCamera();
        const Vector2 size = camera.CanvasSize();
        // A canvas whose shape differs from the renderer's is fitted inside it, centred.
        float k = 1;
        // The smaller ratio makes both axes fit. A 1080 by 2400 canvas in a 1080 by 1920 target
        // gets k = 0.8 and becomes 864 wide, leaving an offset of 108 on the left and 0 at the
        // bottom.
        if (size.x > 0 && size.y > 0) k = std::min(target.x / size.x, target.y / size.y);
        const Vector2 offset{(target.x - size.x * k) / 2, (target.y - size.y * k) / 2};
        const Vector3 c = camera.Center();
        // Applies from right to left: world points are first moved to count from the canvas's
        // lower-left corner, then scaled, then shifted by the offset.
        const Transform2D worldToCanvas = Transform2D::Translation(offset) * Transform2D::Scaling({k, k}) *
                                          Transform2D::Translation({size.x / 2 - c.x, size.y / 2 - c.y});
        CanvasWalker::Walk(
            *canvas, worldToCanvas,
            [&](const CanvasNode& node) {
                if (node.alpha > 0) {
                    for (Graphic* g : node.object->GetComponents<Graphic>()) {
                        if (!g->IsEnabled()) continue;
                        g->Draw(
                            GraphicDrawArgs{_renderer, node.toCanvas, worldToCanvas, node.rect, node.alpha});
                        ++_drawn;
                    }
                }
                // Pushed after the node's own graphics, so the clip does not cut them. It stands
                // outside the alpha test because the pop below does not look at alpha, and the two
                // must balance.
                if (node.masks) _renderer.PushClip(node.maskRect);
                return true;
            },
            [&](const CanvasNode& node) {
                if (node.masks) _renderer.PopClip();
            });
    }
}

}  // namespace engine::ui
