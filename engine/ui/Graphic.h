#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Transform2D.h"

namespace engine {
class IRenderer;
}

namespace engine::ui {

class RectTransform;

/// What a graphic needs to draw itself: where its rectangle lies and how faded its tree is.
struct GraphicDrawArgs {
    IRenderer& renderer;
    /// The object's local space to canvas space.
    Transform2D toCanvas;
    /// World space to canvas space (for graphics that keep world positions, like trails).
    Transform2D worldToCanvas;
    /// The object's rectangle in its local space.
    Rect rect;
    /// The CanvasGroup alphas above the object, multiplied.
    float alpha = 1;
};

/// A component that draws on a canvas and can be hit by the pointer. Graphics draw in tree order
/// (parents before children, siblings in order) and are hit from the top of that order down.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    /// Whether the pointer can hit this graphic (and so its object and the handlers above it).
    bool raycastTarget = true;

    /// A colour multiplied into `color` by controls (a button's pressed tint); not part of the layout.
    Color GetTint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    /// `color` times the tint.
    Color GetDrawColor() const;

    /// Draws the graphic; called by the canvas drawer in drawing order.
    virtual void Draw(const GraphicDrawArgs& args) = 0;
    /// True when a point in the object's local space hits it; by default inside its rectangle.
    virtual bool Raycast(Vector2 localPoint, const Rect& rect) const;

    RectTransform* GetRectTransform() const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color _tint{1, 1, 1, 1};
};

}  // namespace engine::ui
