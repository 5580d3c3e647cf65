#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class GameObject;
struct PointerEvent;
}  // namespace engine

namespace engine::ui {

class Graphic;

/// One pointer's events, hit-tested against the loaded scenes' canvases from the top of the drawing
/// order down. A press goes to the first object with a down (or else click) handler from the hit
/// object up; the up goes to the same object; a click follows when the pointer goes up over the
/// object that took the press. A press on an object with a drag handler becomes a drag once the
/// pointer moves `dragThreshold` screen pixels: begin-drag, then drag on every move, end-drag at
/// the up; a drag taken by another object than the press cancels the click. Graphics hit and with no
/// handler above them swallow the event (blockers).
class EventSystem {
public:
    /// The roots to hit-test; the loaded scenes' roots unless set (tests).
    using RootsProvider = std::function<std::vector<GameObject*>()>;

    EventSystem() = default;
    explicit EventSystem(RootsProvider roots) : _roots(std::move(roots)) {}

    /// Screen pixels a press must move before it becomes a drag.
    float dragThreshold = 10;

    void PointerDown(Vector2 screenPosition);
    void PointerMove(Vector2 screenPosition);
    void PointerUp(Vector2 screenPosition);
    /// A backend pointer event (its screen position is used).
    void Feed(const PointerEvent& event);
    /// Ends a press without a click (focus lost): up and end-drag go out, nothing else.
    void Cancel();

    struct Hit {
        Graphic* graphic = nullptr;
        GameObject* gameObject = nullptr;
    };
    /// Every raycast target under the screen point, topmost first.
    std::vector<Hit> RaycastAll(Vector2 screenPosition) const;
    /// The topmost object under the point, or null.
    GameObject* Raycast(Vector2 screenPosition) const;

    bool IsPointerDown() const { return _down; }
    /// The event of the current (or last) press.
    const PointerEventData& GetCurrentEvent() const { return _event; }

private:
    std::vector<GameObject*> Roots() const;

    RootsProvider _roots;
    PointerEventData _event;
    bool _down = false;
};

}  // namespace engine::ui
