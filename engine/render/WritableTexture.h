#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite;

/// A texture whose pixels the game reads and writes. Coordinates: x from the left, y from the bottom
/// row, as the picture appears on the canvas. Changes show on screen after Apply().
class WritableTexture : public Texture {
public:
    static std::shared_ptr<WritableTexture> Create(std::string name, int width, int height,
                                                   Color fill = {0, 0, 0, 0});
    /// A copy of the pixels a sprite shows; nothing when its texture cannot be read.
    static std::shared_ptr<WritableTexture> CopyOf(const Sprite& sprite);
    static std::shared_ptr<WritableTexture> CopyOf(const Texture& texture);

    /// Out-of-range coordinates read transparent black.
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    Color32 GetPixel32(int x, int y) const { return Pixels().At(x, Height() - 1 - y); }
    /// Out-of-range coordinates are ignored.
    void SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32::From(c)); }
    void SetPixel32(int x, int y, Color32 c) { MutablePixels().Set(x, Height() - 1 - y, c); }
    void Fill(Color c) { MutablePixels().Fill(Color32::From(c)); }

    /// Publishes the changes made since the last call to the renderer.
    void Apply() { Touch(); }

    const Image& Pixels() const { return *ResidentPixels(); }

private:
    WritableTexture(std::string name, Image image);
};

}  // namespace engine
