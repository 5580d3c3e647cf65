/*
 * Makes a sprite covering a whole texture; name and size are read before the texture pointer is
 * moved into the sprite.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture->Name();
    sprite->textureRect = {0, 0, texture->Width(), texture->Height()};
    sprite->texture = std::move(texture);
    return sprite;
}

}  // namespace engine
