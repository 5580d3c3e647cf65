#pragma once

#include <memory>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Font;

/// Turns runs of text into textures with SDL_ttf, keeping the open font sizes and the most recently
/// drawn runs cached. Run textures are white; the caller tints them.
class TextRasterizer {
public:
    struct RunTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    explicit TextRasterizer(SDL_Renderer* renderer);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    /// Advance width of text in pixels at a pixel size; 0 when the font cannot be opened.
    int Measure(const Font& font, int pixelSize, bool bold, std::string_view text);
    /// Distance between baselines of two lines, in pixels.
    int LineSkip(const Font& font, int pixelSize, bool bold);
    /// The texture of a run, or an empty one for empty text or an unusable font. Valid until the
    /// next Trim or Forget.
    RunTexture Rasterize(const Font& font, int pixelSize, bool bold, const std::string& text);
    /// Drops cached runs and font sizes beyond the cache limits, least recently used first.
    void Trim();
    /// Drops everything opened from a font, before the font's bytes go.
    void Forget(uint64_t fontId);
    /// Drops every cached run (after the device lost its textures); the open fonts stay.
    void Clear();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
