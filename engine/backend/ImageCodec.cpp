#include "engine/backend/ImageCodec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>
#include <string>

#include "engine/Debug.h"

namespace engine {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool WithinBudget(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= ImageCodec::kMaxSide && height <= ImageCodec::kMaxSide &&
           width * height <= ImageCodec::kMaxPixels;
}

// Deflate gives back at most 1032 bytes for each byte it reads, and a row of 1-bit pixels widens
// less than 32 times into RGBA: a file this many times smaller than its pixels cannot hold them.
// Twice that bound, so that no sound file comes near it.
constexpr int64_t kMaxPngExpansion = 65536;

// A PNG states its size in the header chunk that must come first; no need to decode it. Sizes beyond
// the budget, or beyond what the file's bytes could hold, are refused before anything is allocated.
std::optional<std::pair<int, int>> PngSize(std::span<const uint8_t> bytes) {
    if (bytes.size() < 33 || std::memcmp(bytes.data(), kPngSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const int64_t w = BigEndian32(bytes.data() + 16), h = BigEndian32(bytes.data() + 20);
    if (!WithinBudget(w, h) || w * h * 4 > static_cast<int64_t>(bytes.size()) * kMaxPngExpansion) {
        return std::nullopt;
    }
    return std::pair<int, int>{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

std::optional<std::pair<int, int>> ImageCodec::ReadSize(std::span<const uint8_t> bytes) {
    return PngSize(bytes);
}

namespace {

bool IsPng(std::span<const uint8_t> bytes) {
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0;
}

struct PngSource {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

void ReadPngData(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->bytes.size() - source->at) png_error(png, "truncated");
    std::memcpy(out, source->bytes.data() + source->at, count);
    source->at += count;
}

using RowSink = void (*)(void* context, int y, const uint8_t* rgba);

// libpng would print its complaints; the callers log what failed.
[[noreturn]] void PngFailed(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void PngWarned(png_structp, png_const_charp) {}

// Reads a PNG as 8-bit RGBA into rows of width * 4 bytes, handing each row from the top to `sink`,
// up to row `lastRow`; `toEnd` also reads the chunks after the pixels, so that a file cut short
// after its last row is refused. A plain file is read a row at a time through `row`; an interlaced
// one is put together whole in `interlaced` first (its passes each cover the whole picture). The
// same conversions as SDL_image's reader. False when the file is damaged or not of the size asked
// for. Every read is checked against the end of the bytes (SDL_image's reader ignores short reads,
// and a file cut short made it spin for minutes). Only plain data lives here: libpng leaves by
// longjmp on errors, so the buffers belong to the caller.
bool ReadPng(std::span<const uint8_t> bytes, int width, int height, int lastRow, uint8_t* row,
             std::vector<uint8_t>& interlaced, RowSink sink, void* context, bool toEnd = false) {
    if (!IsPng(bytes)) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailed, PngWarned);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource source{bytes, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, ReadPngData);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    if (w != static_cast<png_uint_32>(width) || h != static_cast<png_uint_32>(height)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_strip_16(png);
    png_set_packing(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    const int passes = interlace == PNG_INTERLACE_NONE ? 1 : png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    if (png_get_rowbytes(png, info) != rowBytes) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    if (passes == 1) {
        for (int y = 0; y <= lastRow && y < height; ++y) {
            png_read_row(png, row, nullptr);
            sink(context, y, row);
        }
    } else {
        interlaced.assign(rowBytes * static_cast<size_t>(height), 0);
        for (int pass = 0; pass < passes; ++pass) {
            for (int y = 0; y < height; ++y) png_read_row(png, interlaced.data() + rowBytes * y, nullptr);
        }
        for (int y = 0; y <= lastRow && y < height; ++y) sink(context, y, interlaced.data() + rowBytes * y);
    }
    if (toEnd) png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool ReadPngRows(std::span<const uint8_t> bytes, int width, int height, int lastRow, RowSink sink, void* context,
                 bool toEnd = false) {
    std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
    std::vector<uint8_t> interlaced;
    return ReadPng(bytes, width, height, lastRow, row.data(), interlaced, sink, context, toEnd);
}

struct WholeTarget {
    uint8_t* pixels;
    int pitch;
    size_t rowBytes;
};

void ToWhole(void* context, int y, const uint8_t* rgba) {
    auto* t = static_cast<WholeTarget*>(context);
    std::memcpy(t->pixels + static_cast<size_t>(y) * t->pitch, rgba, t->rowBytes);
}

void ToRegions(void* context, int y, const uint8_t* rgba) {
    for (const ImageRegion& r : *static_cast<std::span<const ImageRegion>*>(context)) {
        if (y < r.rect.y || y >= r.rect.y + r.rect.height) continue;
        std::memcpy(r.pixels + static_cast<size_t>(y - r.rect.y) * r.pitch, rgba + static_cast<size_t>(r.rect.x) * 4,
                    static_cast<size_t>(r.rect.width) * 4);
    }
}

void Discard(void*, int, const uint8_t*) {}

bool DecodePng(std::span<const uint8_t> bytes, uint8_t* pixels, int pitch, int width, int height) {
    WholeTarget target{pixels, pitch, static_cast<size_t>(width) * 4};
    return ReadPngRows(bytes, width, height, height - 1, ToWhole, &target);
}

// The rectangle lies inside the image and its target rows hold it.
bool Usable(const ImageRegion& r, int width, int height) {
    return r.pixels && r.rect.FitsIn(width, height) && r.pitch >= int64_t{r.rect.width} * 4;
}

}  // namespace

bool ImageCodec::DecodeInto(std::span<const uint8_t> bytes, uint8_t* pixels, int pitch, int width,
                            int height) {
    if (!pixels || !WithinBudget(width, height) || pitch < int64_t{width} * 4) return false;
    return DecodePng(bytes, pixels, pitch, width, height);
}

bool ImageCodec::DecodeRegions(std::span<const uint8_t> bytes, int width, int height,
                               std::span<const ImageRegion> regions) {
    if (!WithinBudget(width, height)) return false;
    int lastRow = -1;
    for (const ImageRegion& r : regions) {
        if (!Usable(r, width, height)) return false;
        lastRow = std::max(lastRow, r.rect.y + r.rect.height - 1);
    }
    if (lastRow < 0) return IsPng(bytes);
    return ReadPngRows(bytes, width, height, lastRow, ToRegions, &regions);
}

std::optional<Image> ImageCodec::Decode(std::span<const uint8_t> bytes) {
    const auto size = PngSize(bytes);
    if (!size) return std::nullopt;
    Image image(size->first, size->second);
    if (!DecodePng(bytes, image.Data(), image.Pitch(), image.Width(), image.Height())) return std::nullopt;
    return image;
}

bool ImageCodec::DecodesWhole(std::span<const uint8_t> bytes) {
    const auto size = PngSize(bytes);
    return size && ReadPngRows(bytes, size->first, size->second, size->second - 1, Discard, nullptr, true);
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
