#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/WritableTexture.h"

namespace engine {
class Texture;
}

/// The pixel eraser of a card cover: it erases a disc of pixels of a writable copy of the cover
/// per touch point and counts the erased pixels itself; at `finishPercent` the cover is finished.
/// The cover is laid out at one texture pixel per local unit, its pivot at the centre.
class PixelEraser {
public:
    /// Radius of the erasing disc in texture pixels.
    int32_t brushRadius = 50;
    /// Share of erased pixels at which the cover is finished.
    float finishPercent = 0.9f;
    /// Least pointer movement, in screen pixels, between two erase points while dragging.
    float drawOffset = 10;
    /// Runs once when the cover is finished.
    std::function<void()> eraseFinishEvent;
    /// Runs when the cover is finished, just before eraseFinishEvent: the rest of the cover is hidden here.
    std::function<void()> hideCover;
    /// Converts a screen point to the cover's local coordinates; the identity when not set.
    std::function<engine::Vector2(engine::Vector2)> screenToLocal;

    bool isFinish = false;
    /// The writable copy being erased; null until Init succeeded.
    std::shared_ptr<engine::WritableTexture> eraseTexture;
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    float textureLength = 0;
    float eraseLength = 0;
    engine::Vector2 tempLastPoint;
    float tempPercent = 0;

    /// Prepares a fresh cover from `cover`, whose pixels must be readable; false (logged) when they
    /// are not, and the cover then stays not erasable.
    bool Init(const engine::Texture& cover);

    void OnPointerDown(engine::Vector2 screenPos);
    /// Erases only when the pointer moved at least drawOffset from the last erase point.
    void OnDrag(engine::Vector2 screenPos);
    void OnPointerUp(engine::Vector2 screenPos);

    /// Erases the disc around the texture pixel under `screenPos`; a point off the cover does nothing.
    void ErasePoint(engine::Vector2 screenPos);
    /// Recomputes the erased share (two decimals), logs it and finishes the cover at finishPercent.
    void RefreshErasePercent();

    /// `percent` as the log line shows it ("0.39").
    static std::string PercentText(float percent);

private:
    /// Erases around texture pixel (px, py); false when it lies outside the texture.
    bool EraseDisc(int px, int py);
};
