/*
 * Follows the pointer frame by frame, stamps a brush's alpha into a byte mask along its path and
 * reports how much of the mask is set. Update drives it all: it detects press and release, cuts
 * the movement into stamps and ends with the progress report. Stamp keeps a running sum of the
 * mask, so the share is known without a scan. SetImage must give a size first, since an empty mask
 * takes no stamps.
 */
#include "scratch/MaskScratchSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/render/WritableTexture.h"

namespace {

constexpr int kDefaultBrushSize = 64;
// Squared segment length below which the finger counts as not moved.
constexpr float kStillSegment = 1e-10f;
constexpr float kLongestSegment = 16384;

// A pixel belongs to the disc when its centre is within the radius: at size 64 the corner centre
// is 31.5 off on both axes, and 1984.5 exceeds 32² = 1024, so it is left out.
std::shared_ptr<const engine::Image> MakeDiscBrush(int size) {
    auto image = std::make_shared<engine::Image>(size, size);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - r;
            const float dy = y + 0.5f - r;
            if (dx * dx + dy * dy <= r * r) image->Set(x, y, {255, 255, 255, 255});
        }
    }
    return image;
}

}  // namespace

void MaskScratchSurface::SetImage(int width, int height) {
    _coverWidth = std::max(width, 0);
    _coverHeight = std::max(height, 0);
    Reset();
}

// A pointer held down across a reset does not resume the stroke; it must be lifted and pressed
// again. Start and completion actions that have already run are not restored.
void MaskScratchSurface::Reset() {
    const int divisor = std::max(qualityDivisor, 1);
    // A cover 101 wide with divisor 4 gives 25 mask columns; one 3 wide would give 0 and is raised
    // to 1.
    _maskWidth = _coverWidth > 0 ? std::max(_coverWidth / divisor, 1) : 0;
    _maskHeight = _coverHeight > 0 ? std::max(_coverHeight / divisor, 1) : 0;
    _mask.assign(static_cast<size_t>(_maskWidth) * static_cast<size_t>(_maskHeight), 0);
    _maskSum = 0;
    _maskTextureStale = true;
    _completed = false;
    _scratching = false;
}

const engine::Image& MaskScratchSurface::Brush() {
    if (brush && !brush->Empty()) return *brush;
    if (!_defaultBrush) _defaultBrush = MakeDiscBrush(kDefaultBrushSize);
    return *_defaultBrush;
}

void MaskScratchSurface::Update(std::optional<engine::Vector2> pointer) {
    // A position that is not finite counts as a lifted pointer and ends the stroke.
    if (pointer && !(std::isfinite(pointer->x) && std::isfinite(pointer->y))) pointer.reset();
    const bool pressed = pointer && !_pointerWasDown;
    const bool released = !pointer && _pointerWasDown;
    // Recorded before the isReady check, so a pointer already down when the surface becomes ready
    // is not taken for a new press.
    _pointerWasDown = pointer.has_value();
    if (!isReady) return;

    if (pressed) {
        if (startAction) {
            // Moved out and cleared before the call, so the action can install a successor without
            // it being wiped afterwards.
            std::function<void()> action = std::move(startAction);
            startAction = nullptr;
            action();
        }
        _scratching = true;
        // Start and end coincide on a press, which yields exactly one stamp below.
        _segmentStart = _segmentEnd = *pointer;
    } else if (released) {
        _scratching = false;
    } else if (pointer && _scratching) {
        _segmentEnd = *pointer;
    }

    if (_scratching) {
        const engine::Vector2 delta{_segmentEnd.x - _segmentStart.x, _segmentEnd.y - _segmentStart.y};
        const float lengthSq = delta.x * delta.x + delta.y * delta.y;
        if (lengthSq < kStillSegment) {
            // Restamping a resting pointer is harmless, as the mask only ever keeps the larger
            // alpha.
            Stamp(_segmentEnd);
        } else {
            // A segment longer than any screen is cut, so the stamp count stays bounded.
            const float length = std::min(std::sqrt(lengthSq), kLongestSegment);
            // One stamp per mask pixel of length: 10 cover pixels with divisor 2 give 5 stamps, 2
            // apart. The end point is not among them; it starts the next frame's segment.
            const int count = static_cast<int>(length) / std::max(qualityDivisor, 1);
            for (int k = 0; k < count; ++k) {
                const float t = static_cast<float>(k) / static_cast<float>(count);
                Stamp({_segmentStart.x + delta.x * t, _segmentStart.y + delta.y * t});
            }
        }
        _segmentStart = _segmentEnd;
    }
    ReportProgress(ErasedShare());
}

void MaskScratchSurface::ReportProgress(double share) {
    // Written as a negation so that NaN is turned away too; a share of exactly 0.7 does not
    // complete.
    if (_completed || !(share > kCompleteShare)) return;
    // Set before the action runs, so a Reset made inside the action stays in force.
    _completed = true;
    std::function<void()> action = std::move(completeAction);
    completeAction = nullptr;
    if (action) action();
}

// Works in mask pixels: a 64-pixel brush at scale 1 with divisor 2 is 32 wide, and centred on
// cover x 100 it fills columns 34 to 65.
void MaskScratchSurface::Stamp(engine::Vector2 coverPoint) {
    if (_mask.empty()) return;
    const engine::Image& image = Brush();
    const float divisor = static_cast<float>(std::max(qualityDivisor, 1));
    const float width = image.Width() * brushScale.x / divisor;
    const float height = image.Height() * brushScale.y / divisor;
    if (!(width > 0 && height > 0)) return;
    const float left = coverPoint.x / divisor - width / 2;
    const float bottom = coverPoint.y / divisor - height / 2;
    if (!std::isfinite(left) || !std::isfinite(bottom)) return;
    // Mask pixels whose centres lie inside the stamp's rectangle.
    const auto firstCentreFrom = [](double edge, int count) {
        // Clamped while still a double, because a far-off edge would not fit an int.
        return static_cast<int>(std::clamp(std::ceil(edge - 0.5), 0.0, static_cast<double>(count)));
    };
    const int x0 = firstCentreFrom(left, _maskWidth);
    const int x1 = firstCentreFrom(static_cast<double>(left) + width, _maskWidth);
    const int y0 = firstCentreFrom(bottom, _maskHeight);
    const int y1 = firstCentreFrom(static_cast<double>(bottom) + height, _maskHeight);
    if (x0 >= x1 || y0 >= y1) return;

    // The brush column of every mask column, worked out once per stamp.
    _brushColumns.resize(static_cast<size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        const float u = (x + 0.5f - left) / width;
        // Stores the byte offset of the alpha in a four-byte pixel; the clamp catches a rounded u
        // that reaches the brush's width.
        _brushColumns[static_cast<size_t>(x - x0)] =
            std::clamp(static_cast<int>(u * image.Width()), 0, image.Width() - 1) * 4 + 3;
    }
    const uint8_t* pixels = image.Data();
    for (int y = y0; y < y1; ++y) {
        const float v = (y + 0.5f - bottom) / height;
        // Brush rows run from the top, mask rows from the bottom.
        const int by =
            std::clamp(image.Height() - 1 - static_cast<int>(v * image.Height()), 0, image.Height() - 1);
        const uint8_t* brushRow = pixels + static_cast<size_t>(by) * static_cast<size_t>(image.Pitch());
        uint8_t* row =
            &_mask[static_cast<size_t>(y) * static_cast<size_t>(_maskWidth) + static_cast<size_t>(x0)];
        uint64_t added = 0;
        for (int i = 0; i < x1 - x0; ++i) {
            const uint8_t alpha = brushRow[_brushColumns[static_cast<size_t>(i)]];
            // Only the gain is added, which keeps _maskSum equal to the sum of the mask: raising
            // 100 to 255 adds 155, and alpha 80 over 100 changes nothing.
            if (alpha > row[i]) {
                added += static_cast<uint64_t>(alpha - row[i]);
                row[i] = alpha;
            }
        }
        _maskSum += added;
    }
    _maskTextureStale = true;
}

double MaskScratchSurface::ErasedShare() const {
    if (_mask.empty()) return 0;
    return static_cast<double>(_maskSum) / (255.0 * static_cast<double>(_mask.size()));
}

uint8_t MaskScratchSurface::MaskAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _maskWidth || y >= _maskHeight) return 0;
    return _mask[static_cast<size_t>(y) * static_cast<size_t>(_maskWidth) + static_cast<size_t>(x)];
}

std::shared_ptr<engine::WritableTexture> MaskScratchSurface::MaskTexture() {
    if (_mask.empty()) return nullptr;
    // The texture is replaced only when the mask's size changes, so a pointer obtained before that
    // no longer follows the mask.
    if (!_maskTexture || _maskTexture->Width() != _maskWidth || _maskTexture->Height() != _maskHeight) {
        _maskTexture = engine::WritableTexture::Create("ScratchMask", _maskWidth, _maskHeight);
        _maskTextureStale = true;
    }
    if (_maskTextureStale) {
        for (int y = 0; y < _maskHeight; ++y)
            for (int x = 0; x < _maskWidth; ++x)
                _maskTexture->SetPixel32(x, y, {255, 255, 255, MaskAt(x, y)});
        _maskTexture->Apply();
        _maskTextureStale = false;
    }
    return _maskTexture;
}
