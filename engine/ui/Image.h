#pragma once

#include <memory>

#include "engine/render/SpriteDraw.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

/// A sprite stretched over the object's rectangle, tinted by `color`. Without a sprite it draws a
/// plain rectangle of `color`. Filled images show `fillAmount` of the sprite (radial fills start at
/// the top).
class Image : public Cloneable<Image, Graphic> {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    bool fillClockwise = true;
    /// Keeps the sprite's aspect ratio inside the rectangle (centred).
    bool preserveAspect = false;

    /// Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

    void Draw(const GraphicDrawArgs& args) override;

    /// The one-pixel white sprite drawn for images without a sprite.
    static const std::shared_ptr<Sprite>& WhiteSprite();
};

}  // namespace engine::ui
