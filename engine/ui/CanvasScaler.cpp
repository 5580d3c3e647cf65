#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine::ui {

Vector2 CanvasScaler::CanvasSizeFor(Vector2 screenSize) const {
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) {
        return referenceResolution;
    }
    // Blending in log space makes a match of 0.5 treat doubling the width and halving the height alike.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    const float scale = std::exp2(Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
    return {screenSize.x / scale, screenSize.y / scale};
}

}  // namespace engine::ui
