#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {
class Sprite;
class Texture;
class WritableTexture;
}  // namespace engine

namespace engine::ui {

/// A texture stretched over the object's rectangle. With a WritableTexture the game reads and writes
/// its pixels (WritableTexture::GetPixel/SetPixel, then Apply) and the changes show next frame.
class RawImage : public Cloneable<RawImage, Graphic> {
public:
    std::shared_ptr<Texture> texture;
    /// The part of the texture shown, 0..1 from its lower-left corner.
    Rect uvRect{0, 0, 1, 1};

    /// The texture as a writable one, or null.
    std::shared_ptr<WritableTexture> GetWritableTexture() const;
    /// Sizes the rectangle to the texture's pixel size.
    void SetNativeSize();

    void Draw(const GraphicDrawArgs& args) override;

private:
    std::shared_ptr<Sprite> _sprite;
};

}  // namespace engine::ui
