#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

/// The visible part of a radially filled picture.
class RadialFill {
public:
    /// The shown part of the unit square [0, 1]² (y up) when `amount` (0..1) of a full turn is shown,
    /// starting at the top centre: a triangle fan whose first point is the centre (0.5, 0.5). Empty
    /// when nothing shows.
    static std::vector<Vector2> Fan(float amount, bool clockwise = true);
};

}  // namespace engine
