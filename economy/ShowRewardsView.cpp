/*
 * Shows one reward as an icon and an amount. SetData has rewardItem prepare the amount text and
 * picks the icon by item type, while the static Draw takes both from a RewardItem that is already
 * filled.
 */
#include "economy/ShowRewardsView.h"

#include "economy/ItemIcons.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/RewardItem.h"

void ShowRewardsView::RegisterType() {
    auto& registry = engine::prefab::ComponentRegistry::Instance();
    // RewardItem may have been registered elsewhere before, so it is added only when absent.
    if (!registry.Has("RewardItem")) registry.Register<RewardItem>("RewardItem");
    registry.Register<ShowRewardsView>("ShowRewardsView")
        .Bind("RewardItem", &ShowRewardsView::rewardItem)
        .Bind("Icon", &ShowRewardsView::Icon)
        .Bind("NumText", &ShowRewardsView::NumText);
}

void ShowRewardsView::RemapReferences(const engine::CloneMap& map) {
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void ShowRewardsView::Draw(const RewardItem& item, engine::ui::Image* icon, engine::ui::Text* numText) {
    if (icon) {
        // When no sprite is found the image keeps the one it had.
        if (auto sprite = ItemIcons::LoadPath(item.iconPath)) icon->sprite = sprite;
    }
    if (numText) numText->SetText(item.numText);
}

void ShowRewardsView::SetData(const ItemInfo& itemInfo) {
    // Without rewardItem nothing changes, not even the icon.
    if (!rewardItem) return;
    rewardItem->SetData(itemInfo, false);
    // The null icon limits Draw to the amount; the icon is set below from itemType instead of
    // iconPath.
    Draw(*rewardItem, nullptr, NumText);
    if (Icon) {
        if (auto sprite = ItemIcons::Load(itemInfo.itemType)) Icon->sprite = sprite;
    }
}
