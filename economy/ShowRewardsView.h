#pragma once

#include "engine/Component.h"
#include "player/ItemInfo.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class RewardItem;

/// The reward panel of the wheel and the box: the item's icon and its amount, without a "+" mark.
class ShowRewardsView : public engine::Cloneable<ShowRewardsView> {
public:
    RewardItem* rewardItem = nullptr;
    engine::ui::Image* Icon = nullptr;
    engine::ui::Text* NumText = nullptr;

    /// Registers the type (and RewardItem) and their bindings for prefab layouts.
    static void RegisterType();
    /// Puts what `item` holds into an icon image and an amount label (either may be absent).
    static void Draw(const RewardItem& item, engine::ui::Image* icon, engine::ui::Text* numText);

    void SetData(const ItemInfo& itemInfo);

    void RemapReferences(const engine::CloneMap& map) override;
};
