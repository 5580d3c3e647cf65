#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "engine/render/IRenderer.h"
#include "engine/render/PixelRect.h"
#include "engine/render/SpriteBorder.h"

namespace engine {

/// The draws of one frame as values: two frames compare equal exactly when they would put the same
/// pixels on the screen, and a list can be drawn later onto a renderer.
class DrawList {
public:
    /// A sprite draw with what decides its pixels besides the draw itself: the picture's identity
    /// and version (a writable texture changes without a new draw), its rectangle and borders.
    struct SpriteCommand {
        SpriteDraw draw;
        uint64_t textureId = 0;
        uint64_t textureVersion = 0;
        PixelRect textureRect;
        SpriteBorder border;
        bool operator==(const SpriteCommand&) const = default;
    };
    struct PushClipCommand {
        Rect rect;
        bool operator==(const PushClipCommand&) const = default;
    };
    struct PopClipCommand {
        bool operator==(const PopClipCommand&) const = default;
    };
    /// Everything before it is the frame's still layer.
    struct LayerEndCommand {
        bool operator==(const LayerEndCommand&) const = default;
    };
    using Command = std::variant<SpriteCommand, TextDraw, PushClipCommand, PopClipCommand, LayerEndCommand>;

    static constexpr size_t kNoLayer = static_cast<size_t>(-1);

    void AddSprite(const SpriteDraw& draw);
    void AddText(const TextDraw& draw) { _commands.emplace_back(draw); }
    void AddPushClip(const Rect& rect) { _commands.emplace_back(PushClipCommand{rect}); }
    void AddPopClip() { _commands.emplace_back(PopClipCommand{}); }
    /// Ends the still layer (once a list; later calls are ignored).
    void AddLayerEnd();
    /// Appends the commands of `other`.
    void Append(const DrawList& other);

    void Clear();
    bool Empty() const { return _commands.empty(); }
    size_t Size() const { return _commands.size(); }
    const std::vector<Command>& Commands() const { return _commands; }
    /// The index of the layer's end, or kNoLayer.
    size_t LayerEnd() const { return _layerEnd; }
    /// True when the first `count` commands of both lists are the same.
    bool SamePrefix(const DrawList& other, size_t count) const;
    /// The canvas rectangle that holds every pixel the first `count` commands of this list and of
    /// `other` may put differently, widened by `margin`: the two lists have the same commands there
    /// but for sprite and text draws, and differ in at least one. Texts are measured by `measurer`.
    /// Nothing when they are the same, or when some other difference (a clip, a command of another
    /// kind, the number of commands) may reach anywhere.
    std::optional<Rect> ChangedArea(const DrawList& other, size_t count, float margin, IRenderer& measurer) const;

    /// Draws commands [begin, end) onto `renderer` (the layer's end draws nothing).
    void Replay(IRenderer& renderer, size_t begin, size_t end) const;

    bool operator==(const DrawList& other) const { return _commands == other._commands; }

private:
    std::vector<Command> _commands;
    size_t _layerEnd = kNoLayer;
};

/// A renderer that records draws into a DrawList instead of drawing them, answering the questions
/// of layout (text sizes, canvas size) from the renderer the list will be drawn on.
class DrawRecorder final : public IRenderer {
public:
    explicit DrawRecorder(IRenderer& target) : _target(target) {}

    /// Where draws go from now on.
    void SetList(DrawList* list) { _list = list; }
    /// The canvas rectangles of the clips pushed and not yet popped, outermost first.
    const std::vector<Rect>& OpenClips() const { return _clips; }

    Vector2 CanvasSize() const override { return _target.CanvasSize(); }
    float PixelScale() const override { return _target.PixelScale(); }
    void BeginFrame(Color) override {}
    void EndFrame() override {}
    void DrawSprite(const SpriteDraw& draw) override;
    void DrawText(const TextDraw& draw) override;
    Vector2 MeasureText(const TextDraw& draw) override { return _target.MeasureText(draw); }
    float FittedFontSize(const TextDraw& draw) override { return _target.FittedFontSize(draw); }
    void PushClip(const Rect& canvasRect) override;
    void PopClip() override;
    void SetDefaultFont(std::shared_ptr<Font> font) override { _target.SetDefaultFont(std::move(font)); }
    std::optional<Image> ReadPixels() override { return std::nullopt; }
    bool SavePNG(const std::filesystem::path&) override { return false; }

private:
    IRenderer& _target;
    DrawList* _list = nullptr;
    std::vector<Rect> _clips;
};

}  // namespace engine
