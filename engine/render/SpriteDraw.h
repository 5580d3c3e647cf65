#pragma once

#include "engine/Math.h"
#include "engine/render/Transform2D.h"

namespace engine {

class Sprite;

/// How a sprite fills its rectangle.
enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// One sprite to draw: the sprite's picture stretched over `rect` (a rectangle in local space),
/// mapped to the canvas by `transform`, multiplied by `color` (tint and alpha).
struct SpriteDraw {
    const Sprite* sprite = nullptr;
    Rect rect;
    Transform2D transform;
    Color color;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// Share shown by a filled sprite, 0..1. Radial fills start at the top; horizontal fills at the
    /// left and vertical fills at the bottom.
    float fillAmount = 1;
    bool fillClockwise = true;
    /// Sliced only: scales the sprite's borders (1 = one sprite pixel per local unit).
    float borderScale = 1;

    bool operator==(const SpriteDraw&) const = default;

    /// A sprite drawn into a canvas rectangle.
    static SpriteDraw Place(const Sprite* sprite, Rect canvasRect, Color color = {}) {
        SpriteDraw d;
        d.sprite = sprite;
        d.rect = canvasRect;
        d.color = color;
        return d;
    }
};

}  // namespace engine
