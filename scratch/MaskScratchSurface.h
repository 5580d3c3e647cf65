#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Image.h"

namespace engine {
class WritableTexture;
}

/// The image-mask scratch surface: brush stamps along the finger's stroke go into a mask that
/// hides the cover where it is set, and a progress meter completes once more than 70% of the
/// mask is erased. The mask is the cover's size divided by the quality divisor.
class MaskScratchSurface {
public:
    /// The erased share the meter must exceed.
    static constexpr double kCompleteShare = 0.7;

    /// 1 (high), 2 (medium) or 4 (low): the cover's size over this gives the mask's size.
    int qualityDivisor = 1;
    /// The brush: its alpha is stamped; a solid disc 64 pixels across when not set.
    std::shared_ptr<const engine::Image> brush;
    /// Scale of the brush in cover pixels.
    engine::Vector2 brushScale{1, 1};
    /// Input is processed only while set.
    bool isReady = false;
    /// Runs once, at the first press after it was set, then is cleared.
    std::function<void()> startAction;
    /// The meter's completion action: runs once when the share first exceeds 0.7, then is cleared.
    std::function<void()> completeAction;

    /// The cover becomes an image of `width` × `height` pixels; the surface resets.
    void SetImage(int width, int height);
    /// Rebuilds the mask for the current image, cleared so the whole cover shows again, ends the
    /// stroke and allows one more completion.
    void Reset();

    /// One frame: `pointer` is the primary pointer's position in cover pixels while it is down,
    /// nothing while it is up. Stamps along the stroke, then measures and reports the share.
    void Update(std::optional<engine::Vector2> pointer);
    /// The progress meter's report of the erased share.
    void ReportProgress(double share);

    /// Stamps the brush once, centred on `coverPoint`.
    void Stamp(engine::Vector2 coverPoint);
    /// Mean of the mask: 0 nothing erased, 1 all erased.
    double ErasedShare() const;
    bool IsCompleted() const { return _completed; }
    bool IsScratching() const { return _scratching; }
    int MaskWidth() const { return _maskWidth; }
    int MaskHeight() const { return _maskHeight; }
    /// Erased amount (0 … 255) of mask pixel (x, y), y from the bottom row.
    uint8_t MaskAt(int x, int y) const;
    /// The mask as a texture (alpha = erased), brought up to date on each call.
    std::shared_ptr<engine::WritableTexture> MaskTexture();

private:
    const engine::Image& Brush();

    int _coverWidth = 0;
    int _coverHeight = 0;
    int _maskWidth = 0;
    int _maskHeight = 0;
    std::vector<uint8_t> _mask;  // rows from the bottom
    std::vector<int> _brushColumns;
    uint64_t _maskSum = 0;
    bool _completed = false;
    bool _scratching = false;
    bool _pointerWasDown = false;
    engine::Vector2 _segmentStart;
    engine::Vector2 _segmentEnd;
    std::shared_ptr<const engine::Image> _defaultBrush;
    std::shared_ptr<engine::WritableTexture> _maskTexture;
    bool _maskTextureStale = true;
};
