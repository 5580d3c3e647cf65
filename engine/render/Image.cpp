/*
 * Keeps RGBA pixels in one tightly packed byte vector, four bytes a pixel. The constructor turns
 * negative sizes into zero and sizes the vector to match; the offsets computed in At, Set and Crop
 * rely on that match.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>

namespace engine {

Image::Image(int width, int height, Color32 fill)
    : _width(std::max(width, 0)),
      _height(std::max(height, 0)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4) {
    Fill(fill);
}

Color32 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::Fill(Color32 c) {
    for (size_t i = 0; i + 3 < _pixels.size(); i += 4) {
        _pixels[i] = c.r;
        _pixels[i + 1] = c.g;
        _pixels[i + 2] = c.b;
        _pixels[i + 3] = c.a;
    }
}

Image Image::Crop(const PixelRect& rect) const {
    // With x = -3 and width 5 in an image 10 wide, x0 is 0 and x1 is 2, so two columns are copied.
    // A negative width gives x1 = x0 and so an empty result.
    const int x0 = std::clamp(rect.x, 0, _width);
    const int y0 = std::clamp(rect.y, 0, _height);
    // In 64 bits: a rectangle far outside the image must not wrap around into it.
    const int x1 = static_cast<int>(std::clamp<int64_t>(int64_t{rect.x} + rect.width, x0, _width));
    const int y1 = static_cast<int>(std::clamp<int64_t>(int64_t{rect.y} + rect.height, y0, _height));
    Image out(x1 - x0, y1 - y0);
    if (out.Empty()) return out;
    for (int y = y0; y < y1; ++y) {
        std::memcpy(out.Data() + static_cast<size_t>(y - y0) * out.Pitch(),
                    Data() + (static_cast<size_t>(y) * _width + x0) * 4, static_cast<size_t>(x1 - x0) * 4);
    }
    return out;
}

}  // namespace engine
