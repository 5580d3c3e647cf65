#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Vector2 CanvasScaler::CanvasSizeFor(Vector2 screenSize) const {
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) {
        return referenceResolution;
    }
    const float widthScale = screenSize.x / referenceResolution.x;
    const float heightScale = screenSize.y / referenceResolution.y;
    float scale = 1;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending in log space makes a match of 0.5 treat doubling the width and halving the height
            // alike.
            scale =
                std::exp2(Lerp(std::log2(widthScale), std::log2(heightScale), Clamp01(matchWidthOrHeight)));
            break;
        }
        case ScreenMatchMode::Expand:
            scale = std::min(widthScale, heightScale);
            break;
        case ScreenMatchMode::Shrink:
            scale = std::max(widthScale, heightScale);
            break;
    }
    return {screenSize.x / scale, screenSize.y / scale};
}

}  // namespace engine::ui
