#include "engine/ui/CanvasDrawer.h"

#include <algorithm>
#include <optional>

#include "engine/assets/AssetSystem.h"
#include "engine/render/Font.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/StillLayer.h"

namespace engine::ui {

CanvasDrawer::CanvasDrawer(IRenderer& renderer) : _renderer(renderer), _recorder(renderer) {}

void CanvasDrawer::LoadFont() {
    if (_fontTried) return;
    _fontTried = true;
    _font = AssetSystem::Get().LoadFont(kDefaultFontPath);
    if (_font) _renderer.SetDefaultFont(_font);
}

void CanvasDrawer::Draw(const std::vector<GameObject*>& roots) {
    LoadFont();
    if (_renderer.TakeRedrawRequest()) _invalid = true;
    Record(roots, true);
    if (!_invalid && _hasShown && _frame == _shown) {
        _lastPresented = false;
        return;
    }
    const size_t layerEnd = _frame.LayerEnd();
    if (layerEnd == DrawList::kNoLayer) {
        _renderer.BeginFrame(clearColor);
        _frame.Replay(_renderer, 0, _frame.Size());
    } else {
        const bool layerKept = _hasLayer && _layer.LayerEnd() == layerEnd;
        const bool layerSame = layerKept && _frame.SamePrefix(_layer, layerEnd);
        // Where only some pictures of the layer changed, only their rectangle is drawn again.
        const std::optional<Rect> changed =
            layerKept && !layerSame ? _frame.ChangedArea(_layer, layerEnd, kChangedAreaMargin, _renderer) : std::nullopt;
        if (changed && _renderer.RestoreLayer()) {
            _renderer.PushClip(*changed);
            _frame.Replay(_renderer, 0, layerEnd);
            _renderer.PopClip();
            _renderer.KeepLayerArea(*changed);
            _layer = _frame;
        } else if (!layerSame || !_renderer.RestoreLayer()) {
            _renderer.BeginFrame(clearColor);
            _frame.Replay(_renderer, 0, layerEnd);
            _renderer.KeepLayer();
            _layer = _frame;
            _hasLayer = true;
        }
        _frame.Replay(_renderer, layerEnd + 1, _frame.Size());
    }
    _renderer.EndFrame();
    std::swap(_shown, _frame);
    _hasShown = true;
    _invalid = false;
    _lastPresented = true;
    ++_presented;
}

void CanvasDrawer::DrawCanvases(const std::vector<GameObject*>& roots) {
    LoadFont();
    Record(roots, false);
    _frame.Replay(_renderer, 0, _frame.Size());
    // The picture on the renderer is no longer the one last shown.
    _invalid = true;
}

void CanvasDrawer::Record(const std::vector<GameObject*>& roots, bool layered) {
    _drawn = 0;
    _frame.Clear();
    _above.Clear();
    _recorder.SetList(&_frame);
    const bool lookForLayer = layered && StillLayer::AnyExist();
    // The object whose tree is the still layer while it is walked, and the one whose tree is drawn
    // above it (recorded on the side) while that one is walked.
    GameObject* layerRoot = nullptr;
    GameObject* aboveRoot = nullptr;
    size_t aboveClips = 0;
    bool layerDone = false;
    const Vector2 target = _renderer.CanvasSize();
    for (Canvas* canvas : Canvas::CollectRoots(roots)) {
        canvas->FitToScreen();
        const CanvasCamera camera = canvas->GetCamera();
        const Vector2 size = camera.CanvasSize();
        // A canvas whose shape differs from the renderer's is fitted inside it, centred.
        float k = 1;
        if (size.x > 0 && size.y > 0) k = std::min(target.x / size.x, target.y / size.y);
        const Vector2 offset{(target.x - size.x * k) / 2, (target.y - size.y * k) / 2};
        const Vector3 c = camera.Center();
        const Transform2D worldToCanvas = Transform2D::Translation(offset) * Transform2D::Scaling({k, k}) *
                                          Transform2D::Translation({size.x / 2 - c.x, size.y / 2 - c.y});
        CanvasWalker::Walk(
            *canvas, worldToCanvas,
            [&](const CanvasNode& node) {
                if (lookForLayer && !layerDone && !layerRoot && _recorder.OpenClips().empty()) {
                    if (StillLayer* l = node.object->GetComponent<StillLayer>(); l && l->IsEnabled()) {
                        layerRoot = node.object;
                    }
                }
                if (layerRoot && !aboveRoot && node.object != layerRoot) {
                    if (DrawAboveLayer* a = node.object->GetComponent<DrawAboveLayer>(); a && a->IsEnabled()) {
                        // Drawn later, under the clips that hold here.
                        aboveRoot = node.object;
                        aboveClips = _recorder.OpenClips().size();
                        for (const Rect& clip : _recorder.OpenClips()) _above.AddPushClip(clip);
                        _recorder.SetList(&_above);
                    }
                }
                if (node.alpha > 0) {
                    for (Graphic* g : node.object->GetComponents<Graphic>()) {
                        if (!g->IsEnabled()) continue;
                        g->Draw(
                            GraphicDrawArgs{_recorder, node.toCanvas, worldToCanvas, node.rect, node.alpha});
                        ++_drawn;
                    }
                }
                if (node.masks) _recorder.PushClip(node.maskRect);
                return true;
            },
            [&](const CanvasNode& node) {
                if (node.masks) _recorder.PopClip();
                if (node.object == aboveRoot) {
                    for (size_t i = 0; i < aboveClips; ++i) _above.AddPopClip();
                    aboveRoot = nullptr;
                    _recorder.SetList(&_frame);
                }
                if (node.object == layerRoot) {
                    _frame.AddLayerEnd();
                    _frame.Append(_above);
                    _above.Clear();
                    layerRoot = nullptr;
                    layerDone = true;
                }
            });
    }
    _recorder.SetList(nullptr);
}

}  // namespace engine::ui
