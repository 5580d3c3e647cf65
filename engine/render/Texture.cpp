/*
 * Supplies a picture's pixels from one of two sources: an image in memory, or encoded bytes
 * decoded on each request. Both read methods try the resident image first and otherwise ask
 * EncodedBytes, which may run the reload callback. PixelsUploaded drops the encoded copy only when
 * such a callback exists, so later reads go through it. Width and height are set at creation,
 * before any decoding, and decoding is asked for at exactly that size.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <cstring>

#include "engine/Debug.h"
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

std::shared_ptr<Texture> Texture::FromEncoded(std::string name, std::vector<uint8_t> bytes, Reload reload,
                                              std::string source) {
    auto size = ImageCodec::ReadSize(bytes);
    if (!size) return nullptr;
    std::shared_ptr<Texture> texture(new Texture(std::move(name), size->first, size->second));
    texture->_encoded = std::move(bytes);
    texture->_reload = std::move(reload);
    texture->_source = std::move(source);
    return texture;
}

std::shared_ptr<Texture> Texture::FromImage(std::string name, Image image) {
    std::shared_ptr<Texture> texture(new Texture(std::move(name), image.Width(), image.Height()));
    texture->SetResident(std::move(image));
    return texture;
}

// The size follows the new image, but the version is left alone; Touch is what raises it.
void Texture::SetResident(Image image) {
    _width = image.Width();
    _height = image.Height();
    _pixels = std::move(image);
}

std::optional<Image> Texture::ReadPixels() const {
    if (_pixels) return *_pixels;
    Image image(_width, _height);
    if (!ReadPixelsInto(image.Data(), image.Pitch())) return std::nullopt;
    return image;
}

bool Texture::ReadRegions(const std::vector<ImageRegion>& regions) const {
    if (_pixels) {
        for (const ImageRegion& r : regions) {
            // Each rectangle is checked just before its copy, so regions ahead of a bad one are
            // already written when this returns false. The row size is computed in 64 bits so that
            // a huge width cannot overflow.
            if (!r.pixels || !r.rect.FitsIn(_width, _height) || r.pitch < int64_t{r.rect.width} * 4) {
                return false;
            }
            for (int y = 0; y < r.rect.height; ++y) {
                std::memcpy(r.pixels + static_cast<size_t>(y) * r.pitch,
                            _pixels->Data() + static_cast<size_t>(r.rect.y + y) * _pixels->Pitch() +
                                static_cast<size_t>(r.rect.x) * 4,
                            static_cast<size_t>(r.rect.width) * 4);
            }
        }
        return true;
    }
    // Owns any bytes read again; the pointer below may point into it, so it must live until
    // decoding ends.
    std::optional<std::vector<uint8_t>> reread;
    const std::vector<uint8_t>* bytes = EncodedBytes(reread);
    if (!bytes) return false;
    if (!ImageCodec::DecodeRegions(*bytes, _width, _height, regions)) {
        Debug::LogError("Picture " + Described() + " cannot be decoded");
        return false;
    }
    return true;
}

bool Texture::ReadPixelsInto(uint8_t* pixels, int pitch) const {
    if (!pixels || pitch < int64_t{_width} * 4) return false;
    if (_pixels) {
        for (int y = 0; y < _height; ++y) {
            // Copies only the picture's own row length; padding bytes in a wider target row stay
            // untouched.
            std::memcpy(pixels + static_cast<size_t>(y) * pitch,
                        _pixels->Data() + static_cast<size_t>(y) * _pixels->Pitch(),
                        static_cast<size_t>(_pixels->Pitch()));
        }
        return true;
    }
    std::optional<std::vector<uint8_t>> reread;
    const std::vector<uint8_t>* bytes = EncodedBytes(reread);
    if (!bytes) return false;
    // A file replaced under a running game with another size fails here too: its sprites'
    // rectangles are of the old size.
    if (!ImageCodec::DecodeInto(*bytes, pixels, pitch, _width, _height)) {
        Debug::LogError("Picture " + Described() + " cannot be decoded");
        return false;
    }
    return true;
}

// Null means only that a reload failed. Without a callback the held vector is returned even when
// empty. Bytes read again are not kept in the texture, so each later read calls the callback
// again.
const std::vector<uint8_t>* Texture::EncodedBytes(std::optional<std::vector<uint8_t>>& reread) const {
    if (!_encoded.empty() || !_reload) return &_encoded;
    reread = _reload();
    if (!reread) {
        Debug::LogError("Picture " + Described() + " cannot be read again");
        return nullptr;
    }
    return &*reread;
}

std::string Texture::Described() const {
    return _source.empty() ? _name : _name + " (" + _source + ")";
}

void Texture::PixelsUploaded() {
    // Without a callback the held bytes are the only copy and must stay.
    if (!_reload) return;
    _encoded.clear();
    // Clearing alone keeps the capacity, which HeldBytes counts; this asks the vector to give the
    // memory back.
    _encoded.shrink_to_fit();
}

size_t Texture::HeldBytes() const {
    const size_t decoded =
        _pixels ? static_cast<size_t>(_pixels->Pitch()) * static_cast<size_t>(_pixels->Height()) : 0;
    return _encoded.capacity() + decoded;
}

}  // namespace engine
