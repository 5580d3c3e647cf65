/*
 * Builds writable textures from a solid fill or from the pixels of an existing texture or sprite,
 * handing the finished image to the base class as its resident pixels.
 */
#include "engine/render/WritableTexture.h"

#include "engine/render/Sprite.h"

namespace engine {

WritableTexture::WritableTexture(std::string name, Image image) : Texture(std::move(name), 0, 0) {
    SetResident(std::move(image));
}

std::shared_ptr<WritableTexture> WritableTexture::Create(std::string name, int width, int height,
                                                         Color fill) {
    // The constructor is private, so std::make_shared could not call it; the new object goes
    // straight into the shared_ptr that owns it.
    return std::shared_ptr<WritableTexture>(
        new WritableTexture(std::move(name), Image(width, height, Color32::From(fill))));
}

std::shared_ptr<WritableTexture> WritableTexture::CopyOf(const Texture& texture) {
    auto pixels = texture.ReadPixels();
    if (!pixels) return nullptr;
    return std::shared_ptr<WritableTexture>(new WritableTexture(texture.Name(), std::move(*pixels)));
}

std::shared_ptr<WritableTexture> WritableTexture::CopyOf(const Sprite& sprite) {
    if (!sprite.texture) return nullptr;
    auto pixels = sprite.texture->ReadPixels();
    if (!pixels) return nullptr;
    return std::shared_ptr<WritableTexture>(
        new WritableTexture(sprite.name, pixels->Crop(sprite.textureRect)));
}

}  // namespace engine
