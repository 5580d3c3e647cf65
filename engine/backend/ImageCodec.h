#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <utility>

#include "engine/render/Image.h"

namespace engine {

/// PNG images to pixels and back. Only PNG is read: bytes of any other format are refused, never
/// handed to a reader that guesses the format.
class ImageCodec {
public:
    /// The most pixels an image may have (64 MiB as RGBA): several times the largest sheet of the
    /// game, and far below what a damaged or hostile header would make it allocate.
    static constexpr int64_t kMaxPixels = int64_t{4096} * 4096;
    /// The longest side: the largest texture the renderers take, and what sprite rectangles are
    /// keyed by (16 bits a side).
    static constexpr int kMaxSide = 16384;

    /// Width and height of an encoded image; nothing when it cannot be read or exceeds kMaxPixels or kMaxSide.
    static std::optional<std::pair<int, int>> ReadSize(std::span<const uint8_t> bytes);
    static std::optional<Image> Decode(std::span<const uint8_t> bytes);
    /// Decodes into `pixels`, RGBA rows of `pitch` bytes, for an image of `width` x `height`; false
    /// when the bytes are no readable image of that size.
    static bool DecodeInto(std::span<const uint8_t> bytes, uint8_t* pixels, int pitch, int width, int height);
    /// Decodes only the given rectangles (inside the image of `width` x `height`) into their targets;
    /// a plain PNG is read a row at a time, so no copy of the whole picture is made (an interlaced
    /// one is read whole first). False when the bytes are no readable image of that size.
    static bool DecodeRegions(std::span<const uint8_t> bytes, int width, int height,
                              std::span<const ImageRegion> regions);
    /// True when the bytes decode as a whole image, to its end.
    static bool DecodesWhole(std::span<const uint8_t> bytes);
    /// False (logged) when the file cannot be written.
    static bool SavePNG(const Image& image, const std::filesystem::path& path);
};

}  // namespace engine
