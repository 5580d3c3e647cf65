#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

/// A picture the renderer can draw. Its pixels come from an encoded image (decoded when first needed)
/// or live in memory; the renderer uploads them once and again whenever Version() changes.
class Texture {
public:
    /// From encoded image bytes (PNG); nothing when the bytes are not a readable image.
    static std::shared_ptr<Texture> FromEncoded(std::string name, std::vector<uint8_t> bytes);
    static std::shared_ptr<Texture> FromImage(std::string name, Image image);

    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Unique for the run; the renderer keys its uploads by it.
    uint64_t Id() const { return _id; }
    const std::string& Name() const { return _name; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    uint64_t Version() const { return _version; }

    /// The pixels in memory, or nullptr when they are still encoded.
    const Image* ResidentPixels() const { return _pixels ? &*_pixels : nullptr; }
    /// A copy of all pixels (decoding them if needed); nothing when the encoded data is damaged.
    std::optional<Image> ReadPixels() const;

protected:
    Texture(std::string name, int width, int height);
    void SetResident(Image image);
    void Touch() { ++_version; }
    Image& MutablePixels() { return *_pixels; }

private:
    uint64_t _id;
    std::string _name;
    int _width = 0;
    int _height = 0;
    uint64_t _version = 1;
    std::vector<uint8_t> _encoded;
    std::optional<Image> _pixels;
};

}  // namespace engine
