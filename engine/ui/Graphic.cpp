/*
 * Supplies what canvas graphics share: the tinted colour, a rectangular hit area and the typed
 * transform lookup.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Channels multiply, so an alpha of 0.5 under a 0.5 tint gives 0.25.
Color Graphic::GetDrawColor() const {
    return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a};
}

bool Graphic::Raycast(Vector2 localPoint, const Rect& rect) const {
    return rect.Contains(localPoint);
}

RectTransform* Graphic::GetRectTransform() const {
    return GetTransformAs<RectTransform>();
}

}  // namespace engine::ui
