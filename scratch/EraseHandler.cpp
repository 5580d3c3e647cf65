#include "scratch/EraseHandler.h"

#include "engine/GameObject.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/WritableTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasCamera.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "shell/MyLog.h"

void EraseHandler::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<EraseHandler>("EraseHandler")
        .Field("brushRadius", &EraseHandler::brushRadius)
        .Field("finishPercent", &EraseHandler::finishPercent)
        .Field("drawOffset", &EraseHandler::drawOffset)
        .Field("cover", &EraseHandler::coverSprite);
}

// The eraser is left out because its callbacks capture the object they were made in; the finish
// action and the image pointer are not copied either, so a copy needs its own Init.
EraseHandler::EraseHandler(const EraseHandler& other)
    : engine::Cloneable<EraseHandler>(other),
      brushRadius(other.brushRadius),
      finishPercent(other.finishPercent),
      drawOffset(other.drawOffset),
      coverSprite(other.coverSprite),
      acceptInput(other.acceptInput) {}

void EraseHandler::Awake() {
    eraseImage = GetComponent<engine::ui::RawImage>();
    _eraser.screenToLocal = [this](engine::Vector2 screen) {
        const engine::Vector3 world = engine::ui::Canvas::CameraOf(*this).ScreenToWorld(screen);
        const engine::Vector3 local = GetTransform()->InverseTransformPoint(world);
        return engine::Vector2{local.x, local.y};
    };
    _eraser.hideCover = [this] {
        if (eraseImage) eraseImage->SetEnabled(false);
    };
    _eraser.eraseFinishEvent = [this] {
        if (eraseFinishEvent) eraseFinishEvent();
    };
}

void EraseHandler::Init() {
    // The image is looked up again here so that Init also works before Awake has run.
    if (!eraseImage) eraseImage = GetComponent<engine::ui::RawImage>();
    if (!coverSprite) {
        Framework::MyLog::LogError("EraseHandler: no cover picture on " + GetName());
        return;
    }
    const std::shared_ptr<engine::WritableTexture> cover = engine::WritableTexture::CopyOf(*coverSprite);
    if (!cover) {
        Framework::MyLog::LogError("EraseHandler: the pixels of the cover on " + GetName() +
                                   " cannot be read");
        return;
    }
    // Settings reach the eraser only here; a later change to them takes effect at the next Init.
    _eraser.brushRadius = brushRadius;
    _eraser.finishPercent = finishPercent;
    _eraser.drawOffset = drawOffset;
    if (!_eraser.Init(*cover)) return;
    if (eraseImage) {
        eraseImage->texture = _eraser.eraseTexture;
        // Finishing disabled the image, so a reused card has to enable it again.
        eraseImage->SetEnabled(true);
    }
}

void EraseHandler::OnPointerDown(engine::ui::PointerEventData& eventData) {
    if (Accepts()) _eraser.OnPointerDown(eventData.position);
}

// The position stays in screen pixels because the eraser measures drawOffset in them before
// converting.
void EraseHandler::OnDrag(engine::ui::PointerEventData& eventData) {
    if (Accepts()) _eraser.OnDrag(eventData.position);
}

void EraseHandler::OnPointerUp(engine::ui::PointerEventData& eventData) {
    if (Accepts()) _eraser.OnPointerUp(eventData.position);
}
