#pragma once

namespace engine {

/// A rectangle of whole pixels in an image: x, y of its top-left pixel, then width and height.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool operator==(const PixelRect&) const = default;
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace engine
