#pragma once

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "scratch/PixelEraser.h"

namespace engine {
class Sprite;
namespace ui {
class RawImage;
}
}  // namespace engine

/// The pixel-erasing cover of a pile card: pointer presses and drags over it erase discs of a
/// writable copy of the cover picture; once enough is gone the cover vanishes and the finish
/// action runs once. The cover is laid out at one picture pixel per canvas unit.
class EraseHandler : public engine::Cloneable<EraseHandler>,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IPointerUpHandler {
public:
    int32_t brushRadius = 50;
    float finishPercent = 0.9f;
    /// Least pointer movement, in screen pixels, between two erase points while dragging.
    float drawOffset = 10;
    /// Runs once when the cover is finished.
    std::function<void()> eraseFinishEvent;
    /// The cover picture; its pixels must be readable.
    std::shared_ptr<engine::Sprite> coverSprite;
    /// Input is ignored while false (a card that is not on top of the pile).
    bool acceptInput = true;
    /// The cover image on the same object.
    engine::ui::RawImage* eraseImage = nullptr;

    static void RegisterType();

    EraseHandler() = default;
    /// A copy keeps the settings and the picture, not the erased state.
    EraseHandler(const EraseHandler& other);

    /// Prepares a fresh, whole cover; until then input does nothing.
    void Init();
    bool IsPrepared() const { return _eraser.eraseTexture != nullptr; }
    bool IsFinish() const { return _eraser.isFinish; }
    /// The erased share as last computed.
    float ErasedPercent() const { return _eraser.tempPercent; }

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    bool Accepts() const { return acceptInput && IsPrepared() && !_eraser.isFinish; }

    PixelEraser _eraser;
};
