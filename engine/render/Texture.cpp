#include "engine/render/Texture.h"

#include <atomic>

#include "engine/backend/ImageCodec.h"

namespace engine {

namespace {

uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

Texture::Texture(std::string name, int width, int height)
    : _id(NextTextureId()), _name(std::move(name)), _width(width), _height(height) {}

std::shared_ptr<Texture> Texture::FromEncoded(std::string name, std::vector<uint8_t> bytes) {
    auto size = ImageCodec::ReadSize(bytes);
    if (!size) return nullptr;
    std::shared_ptr<Texture> texture(new Texture(std::move(name), size->first, size->second));
    texture->_encoded = std::move(bytes);
    return texture;
}

std::shared_ptr<Texture> Texture::FromImage(std::string name, Image image) {
    std::shared_ptr<Texture> texture(new Texture(std::move(name), image.Width(), image.Height()));
    texture->SetResident(std::move(image));
    return texture;
}

void Texture::SetResident(Image image) {
    _width = image.Width();
    _height = image.Height();
    _pixels = std::move(image);
}

std::optional<Image> Texture::ReadPixels() const {
    if (_pixels) return *_pixels;
    auto decoded = ImageCodec::Decode(_encoded);
    if (decoded && (decoded->Width() != _width || decoded->Height() != _height)) return std::nullopt;
    return decoded;
}

}  // namespace engine
