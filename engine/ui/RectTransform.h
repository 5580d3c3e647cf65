#pragma once

#include <array>
#include <memory>
#include <typeinfo>

#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine::ui {

/// The placement of a UI object inside its parent's rectangle. The rectangle follows the
/// parent's through the anchors: each anchor is a point of the parent's rectangle (0..1 per axis);
/// with both anchors equal the object keeps `sizeDelta` as its size, with them apart it stretches
/// and `sizeDelta` is added to the anchored span. `anchoredPosition` is the offset of the pivot
/// from the anchor point the pivot selects. Under a parent without a RectTransform the parent
/// rectangle is a point at the parent's origin.
class RectTransform final : public Transform {
public:
    /// `t` as a RectTransform, or null for a plain transform or none. The class is final, so the
    /// exact type decides, which is cheaper than a cast on the paths that ask for every node.
    static RectTransform* Of(Transform* t) {
        return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
    }
    static const RectTransform* Of(const Transform* t) {
        return t && typeid(*t) == typeid(RectTransform) ? static_cast<const RectTransform*>(t) : nullptr;
    }

    enum class Axis { Horizontal, Vertical };

    RectTransform() = default;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// The object's own origin, 0..1 of its rectangle from the lower-left corner.
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    /// The local position follows from the anchors and the parent's rectangle; setting it moves
    /// `anchoredPosition` (and z).
    Vector3 GetLocalPosition() const override;
    void SetLocalPosition(Vector3 p) override;
    Vector3 LocalPositionGiven(const Rect& parentRect, Rect& ownRect) const override;
    void SetLocalPositionGiven(const Rect& parentRect, Vector3 p) override;

    /// The object's rectangle in its own space (the pivot at the origin).
    Rect GetRect() const;
    Vector2 GetSize() const;
    /// Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// The lower-left corner relative to the lower-left anchor, and the upper-right corner
    /// relative to the upper-right anchor.
    Vector2 GetOffsetMin() const;
    Vector2 GetOffsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    /// Stretches over the whole parent rectangle: anchors (0, 0)-(1, 1), no offsets.
    void Stretch();
    /// The corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// True when the world point lies inside the rectangle.
    bool ContainsWorldPoint(Vector3 world) const;

    /// The parent's rectangle in the parent's space; an empty rectangle at the origin when the
    /// parent is not a RectTransform (or there is none).
    Rect GetParentRect() const;
    /// The local position for a given parent rectangle (for walkers that already know it).
    Vector2 LocalPositionIn(const Rect& parentRect) const;
    /// The size for a given parent rectangle size.
    Vector2 SizeIn(Vector2 parentSize) const;
    /// The own rectangle (around the pivot) in a parent of rectangle `parentRect`.
    Rect RectIn(const Rect& parentRect) const;

    std::unique_ptr<Transform> Clone() const override {
        return std::unique_ptr<Transform>(new RectTransform(*this));
    }

protected:
    RectTransform(const RectTransform&) = default;

private:
    float _z = 0;
};

}  // namespace engine::ui
