#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasCamera.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Below this glide speed (units per second) the content stops.
constexpr float kStopSpeed = 1.0f;

}  // namespace

RectTransform* ScrollRect::GetViewport() const {
    return viewport ? viewport : GetTransformAs<RectTransform>();
}

float ScrollRect::UnitsPerPixel() const {
    const CanvasCamera camera = Canvas::CameraOf(*this);
    const float ppu = camera.PixelsPerUnit();
    return ppu > 0 ? 1.0f / ppu : 1.0f;
}

Vector2 ScrollRect::Clamped(Vector2 anchoredPosition) const {
    RectTransform* view = GetViewport();
    if (!content || !view || view == content) return anchoredPosition;
    const Vector2 saved = content->anchoredPosition;
    // The content is moved to the trial position so that its own geometry code can measure it
    // there. The saved position must go back before returning, since callers expect only a
    // computed result.
    content->anchoredPosition = anchoredPosition;
    Vector3 low, high;
    if (content->GetParent() == view) {
        // The usual layout, worked out in the viewport's own units so that a clamped edge is exact.
        const Rect r = content->GetRect();
        const Vector3 at = content->GetLocalPosition();
        const Vector3 scale = content->GetLocalScale();
        low = {at.x + r.x * scale.x, at.y + r.y * scale.y};
        high = {low.x + r.width * scale.x, low.y + r.height * scale.y};
    } else {
        const auto corners = content->GetWorldCorners();
        // Corners 0 and 2 are the lower-left and upper-right ones.
        low = view->InverseTransformPoint(corners[0]);
        high = view->InverseTransformPoint(corners[2]);
    }
    content->anchoredPosition = saved;
    const Rect v = view->GetRect();
    Vector2 shift{};
    if (horizontal) {
        const float width = high.x - low.x;
        // Content narrower than the view keeps its left edge on the view's.
        if (width <= v.width) {
            shift.x = v.x - low.x;
        } else {
            // Wider content may leave no gap on either side. In a view from 0 to 100, content at
            // 20 to 220 shifts by -20, and content at -150 to 50 shifts by 50. Being wider than
            // the view, it cannot meet both conditions.
            if (low.x > v.x) shift.x = v.x - low.x;
            if (high.x < v.x + v.width) shift.x = v.x + v.width - high.x;
        }
    }
    if (vertical) {
        const float height = high.y - low.y;
        // Content shorter than the view keeps its top edge on the view's.
        if (height <= v.height) {
            shift.y = v.y + v.height - high.y;
        } else {
            if (high.y < v.y + v.height) shift.y = v.y + v.height - high.y;
            if (low.y > v.y) shift.y = v.y - low.y;
        }
    }
    return anchoredPosition + shift;
}

void ScrollRect::SetContentPosition(Vector2 anchoredPosition) {
    if (!content) return;
    content->anchoredPosition = Clamped(anchoredPosition);
    Report();
}

void ScrollRect::Report() {
    if (!content) return;
    // Stored before the listeners run, so if one of them writes a different position, the next
    // Update sees it as a new move.
    _lastPosition = content->anchoredPosition;
    _hasLast = true;
    onValueChanged.Invoke(_lastPosition);
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    if (!IsActiveAndEnabled() || !content) return;
    _dragging = true;
    velocity = {};
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !content || !_dragging) return;
    const float k = UnitsPerPixel();
    Vector2 step{horizontal ? eventData.delta.x * k : 0, vertical ? eventData.delta.y * k : 0};
    const Vector2 before = content->anchoredPosition;
    SetContentPosition(before + step);
    const float dt = Clock::Current().GetUnscaledDeltaTime();
    if (dt > 0) {
        // Speed comes from the distance really moved after clamping, so pulling against an edge
        // builds up no glide. From rest, 10 units in 0.02 seconds measure 500 per second and set
        // the velocity to 250.
        const Vector2 moved = content->anchoredPosition - before;
        // Smoothed, so one jittery sample does not decide the glide.
        velocity = velocity * 0.5f + (moved / dt) * 0.5f;
    }
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
    if (!inertia) velocity = {};
}

void ScrollRect::OnDisable() {
    // A drag cut off by disabling would otherwise leave this set and hold back later glides.
    _dragging = false;
    velocity = {};
}

void ScrollRect::Update() {
    if (!content) return;
    const float dt = Clock::Current().GetUnscaledDeltaTime();
    if (!_dragging && inertia && (velocity.x != 0 || velocity.y != 0) && dt > 0) {
        // Using dt as the exponent makes the slowdown independent of frame rate: at a rate of
        // 0.25, two half-second steps each halve the speed, as one full second quarters it.
        velocity = velocity * std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        if (velocity.Length() < kStopSpeed) velocity = {};
        const Vector2 wanted = content->anchoredPosition + velocity * dt;
        const Vector2 placed = Clamped(wanted);
        // An axis stopped by an edge loses its speed while the other glides on.
        if (placed.x != wanted.x) velocity.x = 0;
        if (placed.y != wanted.y) velocity.y = 0;
        content->anchoredPosition = placed;
    }
    // Until a first report there is no position to compare with, so even unmoved content is
    // reported once.
    if (!_hasLast || content->anchoredPosition != _lastPosition) Report();
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    content = map.Remap(content);
    viewport = map.Remap(viewport);
}

}  // namespace engine::ui
