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
    /// Not empty and wholly inside an image of `imageWidth` x `imageHeight`; written so that no sum
    /// can overflow, whatever the values.
    constexpr bool FitsIn(int imageWidth, int imageHeight) const {
        return !Empty() && x >= 0 && y >= 0 && x <= imageWidth && y <= imageHeight &&
               width <= imageWidth - x && height <= imageHeight - y;
    }
};

}  // namespace engine
