#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class RectTransform;

/// A scroll area: dragging it moves `content` inside `viewport` along the enabled axes, kept
/// within the content's bounds (content smaller than the viewport stays at its top-left), and
/// after the drag the content glides on and slows down. `onValueChanged` receives the content's
/// anchored position whenever it moved, also when it was moved directly. A disabled scroll area
/// ignores drags.
class ScrollRect : public Cloneable<ScrollRect>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    RectTransform* content = nullptr;
    /// The visible area; the scroll area's own rectangle when unset.
    RectTransform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    /// The share of the glide speed left after one second.
    float decelerationRate = 0.135f;
    UIEvent<Vector2> onValueChanged;

    /// Current glide speed in canvas units per second.
    Vector2 velocity{};

    RectTransform* GetViewport() const;
    /// Moves the content to `anchoredPosition` (within its bounds) and reports the move.
    void SetContentPosition(Vector2 anchoredPosition);
    void StopMovement() { velocity = {}; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnDisable() override;
    /// Glides after a drag and reports moves made directly on the content.
    void Update() override;

private:
    /// The content position moved back inside its bounds (per enabled axis).
    Vector2 Clamped(Vector2 anchoredPosition) const;
    /// Canvas units per screen pixel for this scroll area's canvas.
    float UnitsPerPixel() const;
    void Report();

    bool _dragging = false;
    bool _hasLast = false;
    Vector2 _lastPosition{};
};

}  // namespace engine::ui
