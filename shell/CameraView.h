#pragma once

#include "engine/Math.h"

namespace Framework {

/// The main camera as the projections of VectorTools see it: an orthographic view in which one
/// world unit is one canvas unit and the screen's width shows `referenceWidth` units
/// (the canvas is matched on width). `center` is the world point at the middle of the screen.
struct CameraView {
    engine::Vector2 screenSize{1080, 1920};
    float referenceWidth = 1080;
    engine::Vector3 center{};

    /// Screen pixels per world unit.
    float PixelsPerUnit() const {
        const float k = referenceWidth > 0 ? screenSize.x / referenceWidth : 0.0f;
        return k > 0 ? k : 1.0f;
    }
};

}  // namespace Framework
