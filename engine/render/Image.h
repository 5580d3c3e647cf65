#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Color32.h"
#include "engine/render/PixelRect.h"

namespace engine {

/// Where the pixels of a rectangle of a picture go: RGBA rows of `pitch` bytes.
struct ImageRegion {
    PixelRect rect;
    uint8_t* pixels = nullptr;
    int pitch = 0;
};

/// RGBA pixels in memory, rows from top to bottom.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color32 fill = {});

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width <= 0 || _height <= 0; }

    /// Pixel at column x, row y counted from the top; out of range reads transparent black.
    Color32 At(int x, int y) const;
    /// Writes one pixel (row y from the top); out of range does nothing.
    void Set(int x, int y, Color32 c);
    void Fill(Color32 c);
    /// A copy of the pixels inside rect, clipped to the image.
    Image Crop(const PixelRect& rect) const;

    uint8_t* Data() { return _pixels.data(); }
    const uint8_t* Data() const { return _pixels.data(); }
    int Pitch() const { return _width * 4; }

    bool operator==(const Image&) const = default;

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace engine
