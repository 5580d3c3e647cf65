#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

/// How a screen-space canvas sizes itself from its reference layout.
class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    enum class ScreenMatchMode {
        /// Scaled to match the screen's width (0), its height (1) or in between (logarithmic blend).
        MatchWidthOrHeight,
        /// Scaled so the whole reference rectangle fits: the canvas is never narrower nor shorter than
        /// the reference, and grows along the screen's longer side.
        Expand,
        /// Scaled so the reference rectangle covers the screen: the canvas is never wider nor taller.
        Shrink,
    };

    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;

    /// The canvas size, in units, for a screen of `screenSize` pixels.
    Vector2 CanvasSizeFor(Vector2 screenSize) const;
};

}  // namespace engine::ui
