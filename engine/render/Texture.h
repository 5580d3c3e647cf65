#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

/// A picture the renderer can draw. Its pixels come from an encoded image (decoded when needed) or
/// live in memory; the renderer uploads them once and again whenever Version() changes, or after it
/// dropped an upload it had not drawn for a while.
class Texture {
public:
    /// Reads the encoded image again (from its file); nothing when it can no longer be read.
    using Reload = std::function<std::optional<std::vector<uint8_t>>()>;

    /// From encoded image bytes (PNG); nothing when the bytes are not a readable image. With `reload`,
    /// the bytes are dropped once the pixels are on the renderer's device and read again when needed.
    /// `source` names where the bytes came from (a file) in log lines.
    static std::shared_ptr<Texture> FromEncoded(std::string name, std::vector<uint8_t> bytes,
                                                Reload reload = {}, std::string source = {});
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
    /// A copy of all pixels (decoding them, and reading them again first if they were dropped);
    /// nothing when the encoded data is damaged or gone.
    std::optional<Image> ReadPixels() const;
    /// The same into `pixels`, RGBA rows of `pitch` bytes (at least Width() * 4); false (logged) when
    /// the pixels cannot be read.
    bool ReadPixelsInto(uint8_t* pixels, int pitch) const;
    /// The same for some rectangles only (inside the picture); decoding stops below the lowest.
    bool ReadRegions(const std::vector<ImageRegion>& regions) const;

    /// The parts of the picture that are drawn on their own (a sheet's sprites); empty for none known.
    const std::vector<PixelRect>& Regions() const { return _regions; }
    void SetRegions(std::vector<PixelRect> regions) { _regions = std::move(regions); }
    /// The renderer's word that the pixels are on its device: a texture that can read its encoded
    /// image again forgets its copy.
    void PixelsUploaded();
    /// Bytes of picture data the texture holds in memory (encoded or decoded).
    size_t HeldBytes() const;

protected:
    Texture(std::string name, int width, int height);
    void SetResident(Image image);
    void Touch() { ++_version; }
    Image& MutablePixels() { return *_pixels; }

private:
    /// The encoded image: the held copy, or one read again into `reread` (logged and null when the
    /// file can no longer be read).
    const std::vector<uint8_t>* EncodedBytes(std::optional<std::vector<uint8_t>>& reread) const;
    /// The name, and the file the picture comes from when known, for log lines.
    std::string Described() const;

    uint64_t _id;
    std::string _name;
    int _width = 0;
    int _height = 0;
    uint64_t _version = 1;
    std::vector<uint8_t> _encoded;
    Reload _reload;
    std::string _source;
    std::vector<PixelRect> _regions;
    std::optional<Image> _pixels;
};

}  // namespace engine
