#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/backend/WindowEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {
namespace {

bool Inside(const Rect& r, Vector2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

/// `c` as a Graphic. A hit test asks this of every component of every object on the screen, so
/// the answer is kept per dynamic type instead of searching the class chain each time.
/// The event system runs on the main thread only.
Graphic* AsGraphic(Component* c) {
    // Direct-mapped by the type's address: a screen holds only a few component types, so a slot is
    // nearly always the type's own, and a clash only costs the cast again.
    struct Slot {
        const std::type_info* type = nullptr;
        bool isGraphic = false;
    };
    static Slot memo[64];
    const std::type_info* type = &typeid(*c);
    Slot& slot = memo[(reinterpret_cast<uintptr_t>(type) >> 4) & 63];
    if (slot.type != type) slot = {type, dynamic_cast<Graphic*>(c) != nullptr};
    return slot.isGraphic ? static_cast<Graphic*>(c) : nullptr;
}

GameObject* ParentOf(const GameObject* o) {
    Transform* p = o->GetTransform()->GetParent();
    return p ? p->GetGameObject() : nullptr;
}

// The first object, from `from` up through its parents, with a live component implementing H.
template <typename H>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = ParentOf(o)) {
        for (Component* c : o->GetAllComponents()) {
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return o;
        }
    }
    return nullptr;
}

// Sends the event to every live component of `target` implementing H; false when none took it.
template <typename H, typename Call>
bool Execute(GameObject* target, Call call) {
    if (!target) return false;
    std::vector<Ref<Component>> handlers;
    for (Component* c : target->GetAllComponents()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) handlers.emplace_back(c);
    }
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.Get();
        if (c && c->IsActiveAndEnabled()) call(*dynamic_cast<H*>(c));
    }
    return !handlers.empty();
}

// Sends the event to the first handler object from `from` up; returns that object or null.
template <typename H, typename Call>
GameObject* ExecuteHierarchy(GameObject* from, Call call) {
    GameObject* target = FindHandler<H>(from);
    if (target) Execute<H>(target, call);
    return target;
}

}  // namespace

std::vector<GameObject*> EventSystem::Roots() const {
    return _roots ? _roots() : GameObject::LoadedRoots();
}

std::vector<EventSystem::Hit> EventSystem::RaycastAll(Vector2 screenPosition) const {
    std::vector<Hit> hits;
    for (Canvas* canvas : Canvas::CollectRoots(Roots())) {
        canvas->FitToScreen();
        const CanvasCamera camera = canvas->GetCamera();
        const Vector2 point = camera.ScreenToCanvas(screenPosition);
        const Vector2 size = camera.CanvasSize();
        const Vector3 c = camera.Center();
        const Transform2D worldToCanvas = Transform2D::Translation({size.x / 2 - c.x, size.y / 2 - c.y});
        std::vector<std::optional<Rect>> clips{std::nullopt};
        CanvasWalker::Walk(
            *canvas, worldToCanvas,
            [&](const CanvasNode& node) {
                const std::optional<Rect>& clip = clips.back();
                if (node.blocksRaycasts && (!clip || Inside(*clip, point))) {
                    // Most objects have no graphic that takes hits: the inverse waits for one.
                    std::optional<Vector2> local;
                    node.object->ForEachComponent([&](Component* c) {
                        Graphic* g = AsGraphic(c);
                        if (!g || !g->IsEnabled() || !g->raycastTarget) return;
                        if (!local) local = node.toCanvas.Inverse().Apply(point);
                        if (g->Raycast(*local, node.rect)) hits.push_back({g, node.object});
                    });
                }
                if (node.masks) clips.push_back(clip ? Intersect(*clip, node.maskRect) : node.maskRect);
                return true;
            },
            [&](const CanvasNode& node) {
                if (node.masks) clips.pop_back();
            });
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* EventSystem::Raycast(Vector2 screenPosition) const {
    // The same test as RaycastAll, from the top of the drawing order down, stopping at the first
    // hit: everything drawn below it is never placed.
    std::vector<Canvas*> canvases = Canvas::CollectRoots(Roots());
    for (Canvas* canvas : canvases) canvas->FitToScreen();
    GameObject* topmost = nullptr;
    std::vector<std::optional<Rect>> clips;
    for (auto it = canvases.rbegin(); it != canvases.rend() && !topmost; ++it) {
        Canvas& canvas = **it;
        const CanvasCamera camera = canvas.GetCamera();
        const Vector2 point = camera.ScreenToCanvas(screenPosition);
        const Vector2 size = camera.CanvasSize();
        const Vector3 c = camera.Center();
        const Transform2D worldToCanvas = Transform2D::Translation({size.x / 2 - c.x, size.y / 2 - c.y});
        clips.assign(1, std::nullopt);
        CanvasWalker::WalkTopmostFirst(
            canvas, worldToCanvas,
            [&](const CanvasNode& node) {
                if (node.masks) {
                    const std::optional<Rect>& clip = clips.back();
                    clips.push_back(clip ? Intersect(*clip, node.maskRect) : node.maskRect);
                }
                return true;
            },
            [&](const CanvasNode& node) {
                if (node.masks) clips.pop_back();
                const std::optional<Rect>& clip = clips.back();
                if (!node.blocksRaycasts || (clip && !Inside(*clip, point))) return false;
                // Of the object's own graphics the one added last is drawn last, so on top.
                bool hit = false;
                std::optional<Vector2> local;
                node.object->ForEachComponent([&](Component* c) {
                    Graphic* g = AsGraphic(c);
                    if (!g || !g->IsEnabled() || !g->raycastTarget) return;
                    if (!local) local = node.toCanvas.Inverse().Apply(point);
                    if (g->Raycast(*local, node.rect)) hit = true;
                });
                if (hit) topmost = node.object;
                return hit;
            });
    }
    return topmost;
}

void EventSystem::Feed(const PointerEvent& event) {
    switch (event.phase) {
        case PointerEvent::Phase::Down:
            PointerDown(event.screenPosition);
            break;
        case PointerEvent::Phase::Move:
            PointerMove(event.screenPosition);
            break;
        case PointerEvent::Phase::Up:
            PointerUp(event.screenPosition);
            break;
    }
}

void EventSystem::PointerDown(Vector2 screenPosition) {
    if (_down) PointerUp(_event.position);
    _event = PointerEventData{};
    _event.position = _event.pressPosition = screenPosition;
    _event.eligibleForClick = true;
    _down = true;
    GameObject* hit = Raycast(screenPosition);
    _event.pointerEnter = hit;
    // The drag target is known before the down handlers run, which may change the tree.
    GameObject* drag = FindHandler<IDragHandler>(hit);
    _event.pointerDrag = drag;
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        hit, [this](IPointerDownHandler& h) { h.OnPointerDown(_event); });
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit);
    _event.pointerPress = pressed;
}

void EventSystem::PointerMove(Vector2 screenPosition) {
    if (!_down) return;
    _event.delta = screenPosition - _event.position;
    _event.position = screenPosition;
    GameObject* drag = _event.pointerDrag.Get();
    if (!drag) return;
    if (!_event.dragging) {
        const Vector2 moved = screenPosition - _event.pressPosition;
        if (moved.x * moved.x + moved.y * moved.y < dragThreshold * dragThreshold) return;
        _event.dragging = true;
        Execute<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(_event); });
        // A drag taken by another object than the press ends the press without a click.
        if (GameObject* press = _event.pointerPress.Get(); _event.pointerPress != Ref<GameObject>(drag)) {
            Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(_event); });
            _event.eligibleForClick = false;
            _event.pointerPress.Reset();
        }
    }
    if (GameObject* d = _event.pointerDrag.Get()) {
        Execute<IDragHandler>(d, [this](IDragHandler& h) { h.OnDrag(_event); });
    }
}

void EventSystem::PointerUp(Vector2 screenPosition) {
    if (!_down) return;
    _event.delta = screenPosition - _event.position;
    _event.position = screenPosition;
    GameObject* hit = Raycast(screenPosition);
    _event.pointerEnter = hit;
    GameObject* press = _event.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(_event); });
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
    press = _event.pointerPress.Get();
    if (press && press == clickTarget && _event.eligibleForClick) {
        Execute<IPointerClickHandler>(press, [this](IPointerClickHandler& h) { h.OnPointerClick(_event); });
    }
    if (_event.dragging) {
        if (GameObject* drag = _event.pointerDrag.Get()) {
            Execute<IEndDragHandler>(drag, [this](IEndDragHandler& h) { h.OnEndDrag(_event); });
        }
    }
    _event.dragging = false;
    _down = false;
}

void EventSystem::Cancel() {
    if (!_down) return;
    Execute<IPointerUpHandler>(_event.pointerPress.Get(),
                               [this](IPointerUpHandler& h) { h.OnPointerUp(_event); });
    if (_event.dragging) {
        Execute<IEndDragHandler>(_event.pointerDrag.Get(),
                                 [this](IEndDragHandler& h) { h.OnEndDrag(_event); });
    }
    _event.dragging = false;
    _event.eligibleForClick = false;
    _down = false;
}

}  // namespace engine::ui
