#pragma once

#include <optional>

#include "engine/Math.h"
#include "shell/CameraView.h"

namespace Framework {

/// Vector and curve maths for flying effects, and the main camera's projections.
class VectorTools {
  public:
    /// start + (end - start) * percent, not clamped; `start` when the points (almost) coincide.
    static engine::Vector3 GetBetweenPoint(engine::Vector3 start, engine::Vector3 end, float percent);
    /// The quadratic Bezier point at `t`, by repeated interpolation.
    static engine::Vector3 Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);

    /// The camera the projections below use. Unset (or reset with nothing), it is a camera
    /// over the platform's screen size centred on the world origin.
    static void SetMainCamera(std::optional<CameraView> camera);
    static CameraView GetMainCamera();

    /// A world point in screen pixels (x, y; origin at the lower-left corner).
    static engine::Vector2 World2Screen(engine::Vector3 pos);
    /// A screen position as the world point on the plane z = 0.
    static engine::Vector3 Screen2World(engine::Vector2 pos);
    /// A world point in canvas units relative to the canvas centre.
    static engine::Vector2 World2UI(engine::Vector3 pos);
    /// A screen position in canvas units relative to the canvas centre.
    static engine::Vector2 Screen2UI(engine::Vector2 pos);

    /// A copy of a configuration vector (any record with x, y and z).
    template <class V>
    static engine::Vector3 GlobalsToVector3(const V& v) {
        return {v.x, v.y, v.z};
    }
};

}  // namespace Framework
