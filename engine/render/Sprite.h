#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/PixelRect.h"
#include "engine/render/SpriteBorder.h"
#include "engine/render/Texture.h"

namespace engine {

/// A named part of a texture. One sprite pixel is one canvas unit at scale 1.
class Sprite {
public:
    std::string name;
    std::shared_ptr<Texture> texture;
    /// Where the sprite lies in its texture (pixels, top-left origin).
    PixelRect textureRect;
    /// The sprite's own origin, 0..1 from its lower-left corner.
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    /// Every pixel is opaque white, for good: a renderer may fill the rectangle with the draw's
    /// colour instead of copying the picture.
    bool solidWhite = false;

    Vector2 Size() const {
        return {static_cast<float>(textureRect.width), static_cast<float>(textureRect.height)};
    }

    /// A sprite showing all of a texture.
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture);
};

}  // namespace engine
