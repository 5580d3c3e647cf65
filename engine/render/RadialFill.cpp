#include "engine/render/RadialFill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Where a ray from the centre, `turn` of a full turn clockwise from straight up, leaves the square.
Vector2 Edge(float turn) {
    const float angle = turn * 2.0f * std::numbers::pi_v<float>;
    const float dx = std::sin(angle), dy = std::cos(angle);
    const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {std::clamp(0.5f + dx * t, 0.0f, 1.0f), std::clamp(0.5f + dy * t, 0.0f, 1.0f)};
}

}  // namespace

std::vector<Vector2> RadialFill::Fan(float amount, bool clockwise) {
    amount = Clamp01(amount);
    if (amount <= 0) return {};
    std::vector<Vector2> fan{{0.5f, 0.5f}, Edge(0)};
    // The square's corners lie at 1/8, 3/8, 5/8 and 7/8 of a clockwise turn from the top.
    for (float corner : {0.125f, 0.375f, 0.625f, 0.875f}) {
        if (corner < amount) fan.push_back(Edge(corner));
    }
    fan.push_back(Edge(amount));
    if (!clockwise) {
        for (Vector2& p : fan) p.x = 1.0f - p.x;
    }
    return fan;
}

}  // namespace engine
