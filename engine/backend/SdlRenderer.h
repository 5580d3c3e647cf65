#pragma once

#include <cstddef>
#include <memory>

#include "engine/render/IRenderer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SdlSystem;

/// The renderer behind both backends: draws the canvas through an SDL renderer, scaled to fit its
/// output and centred (letterboxed) when the aspect ratios differ.
class SdlRenderer final : public IRenderer {
public:
    /// Takes ownership of `renderer` and of `target` (the surface a software renderer draws on, or
    /// nullptr). `present` says whether EndFrame presents the frame; `sdl` keeps SDL running while
    /// the renderer lives.
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, Vector2 canvasSize, bool present,
                std::unique_ptr<SdlSystem> sdl = nullptr);
    ~SdlRenderer() override;

    Vector2 CanvasSize() const override;
    float PixelScale() const override;
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void DrawSprite(const SpriteDraw& draw) override;
    void DrawText(const TextDraw& draw) override;
    Vector2 MeasureText(const TextDraw& draw) override;
    float FittedFontSize(const TextDraw& draw) override;
    void PushClip(const Rect& canvasRect) override;
    void PopClip() override;
    void SetDefaultFont(std::shared_ptr<Font> font) override;
    void WillDraw(const DrawList& list, size_t begin, size_t end) override;
    std::optional<Image> ReadPixels() override;
    bool SavePNG(const std::filesystem::path& path) override;
    void KeepLayer() override;
    void KeepLayerArea(const Rect& canvasRect) override;
    bool RestoreLayer() override;
    bool TakeRedrawRequest() override;
    /// The next frame must be drawn and shown in full (the window was uncovered).
    void RequestRedraw();

    /// Canvas position of a point given in output pixels.
    Vector2 PixelToCanvas(Vector2 pixel) const;
    /// Re-reads the output size (after the window changed size).
    void UpdateOutputSize();
    /// Forgets every picture and text on the device (after the device lost them); each is uploaded
    /// again when next drawn.
    void ForgetDeviceTextures();
    /// Bytes of the pictures' copies on the device, text aside.
    size_t DeviceTextureBytes() const;
    /// Bytes of the copies made ready at their drawn size and colour.
    size_t PreparedBytes() const;

private:
    struct Impl;
    // Declared first so that SDL shuts down after everything else is gone.
    std::unique_ptr<SdlSystem> _sdl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
