#include "scratch/UIScratchCardView.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/WritableTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasCamera.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scratch/SarnScratchCardController.h"
#include "scratch/ScratchCardRewardDraw.h"
#include "shell/MyLog.h"
#include "shell/UIManager.h"

void UIScratchCardView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UIScratchCardView>("UIScratchCardView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UIScratchCardView::Title)
        .Bind("Mask", &UIScratchCardView::Mask)
        .Field("cover", &UIScratchCardView::coverSprite)
        .Field("RewrdItemList", &UIScratchCardView::RewrdItemList)
        .Field("RewardSpriteList", &UIScratchCardView::RewardSpriteList)
        .Custom("maskQuality",
                [](UIScratchCardView& view, const nlohmann::json& j, engine::prefab::PrefabContext&) {
                    // A value that is no integer leaves the default. The clamp turns 0 into 1 and
                    // 9 into 4, and so keeps RedrawCover from dividing by zero.
                    if (j.is_number_integer())
                        view.scratchCardManager.qualityDivisor = std::clamp(j.get<int>(), 1, 4);
                })
        .Custom("brushScale",
                [](UIScratchCardView& view, const nlohmann::json& j, engine::prefab::PrefabContext&) {
                    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
                        view.scratchCardManager.brushScale = {j[0].get<float>(), j[1].get<float>()};
                });
}

UIScratchCardView::UIScratchCardView(const UIScratchCardView& other)
    : engine::Cloneable<UIScratchCardView, Framework::UIBase>(other),
      Title(other.Title),
      Mask(other.Mask),
      coverSprite(other.coverSprite),
      RewrdItemList(other.RewrdItemList),
      RewardSpriteList(other.RewardSpriteList) {
    // The surface is not copied whole, because its completeAction captures the view it was set up
    // for. The textures and the pointer also start empty in the copy; Refresh sets them up.
    scratchCardManager.qualityDivisor = other.scratchCardManager.qualityDivisor;
    scratchCardManager.brushScale = other.scratchCardManager.brushScale;
    scratchCardManager.brush = other.scratchCardManager.brush;
}

void UIScratchCardView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void UIScratchCardView::Refresh() {
    if (Title) Title->SetText(kTitle);
    // A press left over from the last showing must not scratch the new cover.
    _pointer.reset();
    _pointerDown = false;
    if (Mask) {
        Mask->GetGameObject()->SetActive(true);
        // The untouched picture is copied once and kept, since each repaint starts from its pixels
        // and writes to a separate texture.
        if (!_coverSource && coverSprite) _coverSource = engine::WritableTexture::CopyOf(*coverSprite);
        if (!_coverSource) Framework::MyLog::LogError("UIScratchCardView: the cover picture cannot be read");
        const engine::Vector2 size = Mask->GetTransformAs<engine::ui::RectTransform>()->GetSize();
        scratchCardManager.SetImage(static_cast<int>(size.x), static_cast<int>(size.y));
    }
    scratchCardManager.Reset();
    scratchCardManager.isReady = true;
    scratchCardManager.startAction = {};
    scratchCardManager.completeAction = [this] { OnCoverFinished(); };
    // Update repaints just around scratching, so the whole cover has to be painted here.
    RedrawCover();

    for (engine::ui::Image* symbol : RewrdItemList) {
        // Symbols of the previous card are hidden by zero alpha, and their objects stay active.
        if (symbol) symbol->color = {1, 1, 1, 0};
    }
    const ScratchCardRewardDraw draw = ScratchCardRewardDraw::Draw(static_cast<int>(RewrdItemList.size()));
    rewardsInfo = draw.rewardsInfo;
    // A kind without a sprite in the list still shows its symbols, with the picture they already
    // have.
    const bool hasSprite =
        draw.spriteIndex >= 0 && static_cast<size_t>(draw.spriteIndex) < RewardSpriteList.size();
    for (int index : draw.symbolIndices) {
        engine::ui::Image* symbol = RewrdItemList[static_cast<size_t>(index)];
        if (!symbol) continue;
        symbol->color = {1, 1, 1, 1};
        if (hasSprite) symbol->sprite = RewardSpriteList[static_cast<size_t>(draw.spriteIndex)];
    }
}

engine::Vector2 UIScratchCardView::CoverPoint(engine::Vector2 screen) const {
    if (!Mask) return {};
    const engine::Vector3 world = engine::ui::Canvas::CameraOf(*this).ScreenToWorld(screen);
    const engine::Vector3 local = Mask->GetTransform()->InverseTransformPoint(world);
    const engine::ui::RectTransform* rect = Mask->GetTransformAs<engine::ui::RectTransform>();
    const engine::Rect r = rect->GetRect();
    return {local.x - r.x, local.y - r.y};
}

void UIScratchCardView::OnPointerDown(engine::ui::PointerEventData& eventData) {
    _pointerDown = true;
    _pointer = CoverPoint(eventData.position);
}

void UIScratchCardView::OnDrag(engine::ui::PointerEventData& eventData) {
    // A drag counts after a press on this view; Refresh clears the flag, so a finger still down
    // has to press again.
    if (_pointerDown) _pointer = CoverPoint(eventData.position);
}

void UIScratchCardView::OnPointerUp(engine::ui::PointerEventData&) {
    _pointerDown = false;
    _pointer.reset();
}

void UIScratchCardView::Update() {
    if (!scratchCardManager.isReady) return;
    // The state before the step counts too, so the frame in which scratching stops is still
    // painted.
    const bool wasScratching = scratchCardManager.IsScratching();
    scratchCardManager.Update(_pointerDown ? _pointer : std::nullopt);
    if (wasScratching || scratchCardManager.IsScratching()) RedrawCover();
}

void UIScratchCardView::RedrawCover() {
    if (!Mask || !_coverSource) return;
    // The size is a whole multiple of the mask, which keeps x / q inside it: 50 mask cells at
    // divisor 4 give 200 pixels, and 199 / 4 is 49.
    const int width = scratchCardManager.MaskWidth() * scratchCardManager.qualityDivisor;
    const int height = scratchCardManager.MaskHeight() * scratchCardManager.qualityDivisor;
    if (width <= 0 || height <= 0) return;
    if (!_cover || _cover->Width() != width || _cover->Height() != height) {
        _cover = engine::WritableTexture::Create("ScratchCover", width, height);
        Mask->texture = _cover;
    }
    const int q = scratchCardManager.qualityDivisor;
    const int sw = _coverSource->Width(), sh = _coverSource->Height();
    for (int y = 0; y < height; ++y) {
        // The nearest source row is picked by integer division: from 100 rows to 200, row 199
        // reads row 99, so the index stays below sh.
        const int sy = y * sh / height;
        for (int x = 0; x < width; ++x) {
            engine::Color32 c = _coverSource->GetPixel32(x * sw / width, sy);
            const int erased = scratchCardManager.MaskAt(x / q, y / q);
            // The cover's own alpha is scaled by what is left: alpha 200 with 51 erased gives 200
            // * 204 / 255 = 160, and 255 erased gives 0.
            c.a = static_cast<uint8_t>(c.a * (255 - erased) / 255);
            _cover->SetPixel32(x, y, c);
        }
    }
    _cover->Apply();
}

void UIScratchCardView::OnCoverFinished() {
    if (Mask) Mask->GetGameObject()->SetActive(false);
    // This stops Update from feeding the surface until the next Refresh.
    scratchCardManager.isReady = false;
    CloseUIBase();
    Framework::UIManager::Instance().ShowUIForm("UIShowRewardView", true, rewardsInfo.itemInfo);
    SarnScratchCardController::Instance().UsedCard();
}
