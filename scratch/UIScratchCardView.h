#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "economy/RewardsInfo.h"
#include "engine/Math.h"
#include "engine/ui/PointerHandlers.h"
#include "scratch/MaskScratchSurface.h"
#include "shell/UIBase.h"

namespace engine {
class Sprite;
class WritableTexture;
namespace ui {
class Image;
class RawImage;
class Text;
}  // namespace ui
}  // namespace engine

/// The single scratch card: a large reward drawn when the screen opens, shown by one to eight
/// symbols under a cover that the finger rubs away; past 70% the screen closes and the reward
/// pop-up pays the prize. The card uses one card of the stock.
class UIScratchCardView : public engine::Cloneable<UIScratchCardView, Framework::UIBase>,
                          public engine::ui::IPointerDownHandler,
                          public engine::ui::IDragHandler,
                          public engine::ui::IPointerUpHandler {
public:
    static constexpr const char* kTitle = "Scratch Cards";

    engine::ui::Text* Title = nullptr;
    /// The image-mask surface over the cover.
    MaskScratchSurface scratchCardManager;
    /// The cover; its rectangle is the surface's image.
    engine::ui::RawImage* Mask = nullptr;
    /// The cover picture, drawn where the mask is not erased.
    std::shared_ptr<engine::Sprite> coverSprite;
    /// The symbol images printed on the card.
    std::vector<engine::ui::Image*> RewrdItemList;
    /// One symbol per item kind, indexed by its value.
    std::vector<std::shared_ptr<engine::Sprite>> RewardSpriteList;
    RewardsInfo rewardsInfo;

    static void RegisterType();

    UIScratchCardView() = default;
    /// A copy keeps the layout's settings, not the surface's state.
    UIScratchCardView(const UIScratchCardView& other);

    /// Restores the cover and draws the reward and its symbols.
    void Refresh() override;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Update() override;

private:
    /// A screen point in the cover's pixels (origin at its lower-left corner).
    engine::Vector2 CoverPoint(engine::Vector2 screen) const;
    void OnCoverFinished();
    /// Copies the cover picture with the erased parts of the mask cut out.
    void RedrawCover();

    std::shared_ptr<engine::WritableTexture> _cover;
    std::shared_ptr<engine::WritableTexture> _coverSource;
    std::optional<engine::Vector2> _pointer;
    bool _pointerDown = false;
};
