#pragma once

#include <cmath>
#include <numbers>

#include "engine/Math.h"

namespace engine {

/// A 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty. Canvas space has y up and
/// positive angles turn counter-clockwise.
struct Transform2D {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    constexpr bool operator==(const Transform2D&) const = default;

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// This map after `inner`: (this * inner)(p) == this(inner(p)).
    constexpr Transform2D operator*(const Transform2D& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    /// The inverse map; the identity when this one is not invertible.
    Transform2D Inverse() const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    static constexpr Transform2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Transform2D Scaling(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Transform2D Rotation(float degrees) {
        const float r = degrees * std::numbers::pi_v<float> / 180.0f;
        // Most objects are not turned; cos and sin of a (signed) zero are 1 and that zero.
        if (r == 0) return {1, r, -r, 1, 0, 0};
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    /// Translate · rotate · scale: scales, then turns, then moves a point.
    static Transform2D TRS(Vector2 position, float degrees, Vector2 scale) {
        return Translation(position) * Rotation(degrees) * Scaling(scale);
    }
    /// Scales and turns around `pivot` (a point in the space being mapped).
    static Transform2D Around(Vector2 pivot, float degrees, Vector2 scale) {
        return Translation(pivot) * Rotation(degrees) * Scaling(scale) * Translation({-pivot.x, -pivot.y});
    }
};

}  // namespace engine
