/*
 * Works out a UI rectangle's size and pivot position from its anchors and its parent's rectangle,
 * caching nothing. Methods that take no parent rectangle fetch it first, which climbs the chain of
 * RectTransform parents, and then use the ones that do. Apart from Stretch, the setters solve the
 * same sums backwards and leave the anchors alone.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"

namespace engine::ui {
namespace {

Vector2 Mul(Vector2 p, Vector2 q) {
    return {p.x * q.x, p.y * q.y};
}

}  // namespace

Rect RectTransform::GetParentRect() const {
    const RectTransform* parent = Of(GetParent());
    return parent ? parent->GetRect() : Rect{};
}

Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
    // Anchors at 0.25 and 0.75 in a parent 800 wide span 400; a sizeDelta of -20 makes that 380.
    return Mul(parentSize, anchorMax - anchorMin) + sizeDelta;
}

Vector2 RectTransform::LocalPositionIn(const Rect& parentRect) const {
    const Vector2 parentSize{parentRect.width, parentRect.height};
    // The pivot picks a point between the anchors: with anchors 0 and 1, a pivot of 0.5 selects
    // the parent's middle.
    const Vector2 anchor = anchorMin + Mul(anchorMax - anchorMin, pivot);
    return Vector2{parentRect.x, parentRect.y} + Mul(parentSize, anchor) + anchoredPosition;
}

Vector3 RectTransform::GetLocalPosition() const {
    const Vector2 p = LocalPositionIn(GetParentRect());
    return {p.x, p.y, _z};
}

Vector3 RectTransform::LocalPositionGiven(const Rect& parentRect, Rect& ownRect) const {
    ownRect = RectIn(parentRect);
    const Vector2 p = LocalPositionIn(parentRect);
    return {p.x, p.y, _z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    SetLocalPositionGiven(GetParentRect(), p);
}

void RectTransform::SetLocalPositionGiven(const Rect& parentRect, Vector3 p) {
    // Where the pivot would sit if anchoredPosition were zero; the distance from there to p is the
    // new offset.
    const Vector2 zeroOffset = LocalPositionIn(parentRect) - anchoredPosition;
    anchoredPosition = Vector2{p.x, p.y} - zeroOffset;
    _z = p.z;
}

Vector2 RectTransform::GetSize() const {
    const Rect parent = GetParentRect();
    return SizeIn({parent.width, parent.height});
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    const Vector2 size = SizeIn({parentRect.width, parentRect.height});
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::GetRect() const {
    return RectIn(GetParentRect());
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parent = GetParentRect();
    if (axis == Axis::Horizontal) {
        sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
    }
}

Vector2 RectTransform::GetOffsetMin() const {
    return anchoredPosition - Mul(sizeDelta, pivot);
}

Vector2 RectTransform::GetOffsetMax() const {
    return anchoredPosition + Mul(sizeDelta, Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    // Moves the lower-left corner and keeps the upper-right one still. Raising the offset by 10
    // with a pivot of 0.25 takes 10 off sizeDelta and adds 7.5 to anchoredPosition, so
    // GetOffsetMax gives the same result as before.
    const Vector2 change = offset - GetOffsetMin();
    sizeDelta = sizeDelta - change;
    anchoredPosition = anchoredPosition + Mul(change, Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    // The mirror case: growth is shared out by the pivot itself, which holds GetOffsetMin steady.
    const Vector2 change = offset - GetOffsetMax();
    sizeDelta = sizeDelta + change;
    anchoredPosition = anchoredPosition + Mul(change, pivot);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r;
    const Affine2D m = WorldMatrix(&r);
    return {m.Apply({r.x, r.y, 0}), m.Apply({r.x, r.y + r.height, 0}),
            m.Apply({r.x + r.width, r.y + r.height, 0}), m.Apply({r.x + r.width, r.y, 0})};
}

bool RectTransform::ContainsWorldPoint(Vector3 world) const {
    // Testing in the object's own space lets a turned or scaled rectangle be checked as an upright
    // one.
    const Vector3 local = InverseTransformPoint(world);
    return GetRect().Contains({local.x, local.y});
}

}  // namespace engine::ui
