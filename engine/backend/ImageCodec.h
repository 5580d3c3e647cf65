#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <utility>

#include "engine/render/Image.h"

namespace engine {

/// Encoded images (PNG and the other formats SDL_image reads) to pixels and back to PNG.
class ImageCodec {
public:
    /// Width and height of an encoded image; nothing when it cannot be read.
    static std::optional<std::pair<int, int>> ReadSize(std::span<const uint8_t> bytes);
    static std::optional<Image> Decode(std::span<const uint8_t> bytes);
    /// False (logged) when the file cannot be written.
    static bool SavePNG(const Image& image, const std::filesystem::path& path);
};

}  // namespace engine
