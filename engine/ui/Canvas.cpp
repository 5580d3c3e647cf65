#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

constexpr float kDefaultReferenceWidth = 1080;

void Collect(GameObject* obj, std::vector<Canvas*>& out) {
    if (!obj || !obj->ActiveInHierarchy()) return;
    // A disabled Canvas does not end the search: the children are still visited, so an enabled
    // canvas below it can become a root.
    if (auto* canvas = obj->GetComponent<Canvas>(); canvas && canvas->IsEnabled()) {
        out.push_back(canvas);
        return;
    }
    Transform* t = obj->GetTransform();
    for (int i = 0; i < t->GetChildCount(); ++i) Collect(t->GetChild(i)->GetGameObject(), out);
}

}  // namespace

Vector2 Canvas::GetCanvasSize() const {
    const Vector2 screen{static_cast<float>(Platform::ScreenWidth()),
                         static_cast<float>(Platform::ScreenHeight())};
    if (const auto* scaler = GetComponent<CanvasScaler>()) return scaler->CanvasSizeFor(screen);
    return CanvasCamera::FromPlatform(kDefaultReferenceWidth).CanvasSize();
}

CanvasCamera Canvas::GetCamera() const {
    const Vector2 screen{static_cast<float>(Platform::ScreenWidth()),
                         static_cast<float>(Platform::ScreenHeight())};
    return CanvasCamera(screen, GetCanvasSize());
}

CanvasCamera Canvas::CameraOf(const Component& component) {
    const Canvas* canvas = component.GetComponentInParent<Canvas>(true);
    return canvas ? canvas->GetCamera() : CanvasCamera::FromPlatform(kDefaultReferenceWidth);
}

void Canvas::FitToScreen() {
    if (renderMode != RenderMode::ScreenSpace) return;
    auto* rect = GetTransformAs<RectTransform>();
    if (!rect) return;
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = GetCanvasSize();
    rect->SetLocalRotation(0);
    rect->SetLocalScale({1, 1, 1});
    // Only x and y move to the origin; z keeps its present value.
    rect->SetPosition({0, 0, rect->GetPosition().z});
}

std::vector<Canvas*> Canvas::CollectRoots(const std::vector<GameObject*>& roots) {
    std::vector<Canvas*> out;
    for (GameObject* root : roots) Collect(root, out);
    // The stable sort keeps ties in the order they were collected: A, B and C with orders 1, 0 and
    // 1 come out as B, A, C.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace engine::ui
