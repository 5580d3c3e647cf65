#include "engine/backend/ImageCodec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <string>

#include "engine/Debug.h"

namespace engine {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

std::optional<std::pair<int, int>> ImageCodec::ReadSize(std::span<const uint8_t> bytes) {
    // A PNG states its size in the header chunk that must come first; no need to decode it.
    if (bytes.size() >= 33 && std::memcmp(bytes.data(), kPngSignature, 8) == 0 &&
        std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        const uint32_t w = BigEndian32(bytes.data() + 16), h = BigEndian32(bytes.data() + 20);
        if (w == 0 || h == 0 || w > 16384 || h > 16384) return std::nullopt;
        return std::pair<int, int>{static_cast<int>(w), static_cast<int>(h)};
    }
    auto image = Decode(bytes);
    if (!image) return std::nullopt;
    return std::pair<int, int>{image->Width(), image->Height()};
}

std::optional<Image> ImageCodec::Decode(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.Data() + static_cast<size_t>(y) * image.Pitch(),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(image.Pitch()));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool ImageCodec::SavePNG(const Image& image, const std::filesystem::path& path) {
    if (image.Empty()) {
        Debug::LogError("Cannot save an empty image to " + path.string());
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.Data()), image.Width(), image.Height(),
                                           32, image.Pitch(), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Debug::LogError(std::string("Cannot save image: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) Debug::LogError("Cannot write " + path.string() + ": " + SDL_GetError());
    return ok;
}

}  // namespace engine
