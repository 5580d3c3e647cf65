#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

/// How a screen-space canvas sizes itself: the reference layout scaled to the screen, matched on
/// width (0), on height (1) or in between (logarithmic blend).
class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;

    /// The canvas size, in units, for a screen of `screenSize` pixels.
    Vector2 CanvasSizeFor(Vector2 screenSize) const;
};

}  // namespace engine::ui
