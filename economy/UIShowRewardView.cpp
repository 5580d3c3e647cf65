/*
 * Credits a prize when the pop-up opens and plays its flight when the pop-up closes. Refresh
 * copies the ItemInfo out of the screen data, adds it to the player's balance and arms the closing
 * timer. CloseUIBase takes the prize out of itemInfo and hands it to the fly effect.
 */
#include "economy/UIShowRewardView.h"

#include "economy/FXManager.h"
#include "economy/ShowRewardsView.h"
#include "engine/GameObject.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/PlayerSystem.h"
#include "player/RewardItem.h"
#include "shell/DelayTools.h"
#include "shell/MyLog.h"

void UIShowRewardView::RegisterType() {
    ShowRewardsView::RegisterType();
    engine::prefab::ComponentRegistry::Instance()
        .Register<UIShowRewardView>("UIShowRewardView")
        .Inherit<Framework::UIBase>()
        .Bind("RewardItem", &UIShowRewardView::RewardItem)
        .Bind("RewardIcon", &UIShowRewardView::RewardIcon)
        .Bind("RewardNum", &UIShowRewardView::RewardNum);
}

void UIShowRewardView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void UIShowRewardView::Refresh() {
    // An earlier opening's countdown could still be running and would close this one too soon.
    _close.Stop();
    itemInfo.reset();
    // The pointer form of any_cast yields null for empty or differently typed data instead of
    // throwing, so such an opening credits nothing and still closes on the timer.
    if (const auto* given = std::any_cast<::ItemInfo>(&data)) {
        itemInfo = *given;
    } else {
        Framework::MyLog::LogError("UIShowRewardView: opened without an ItemInfo");
    }
    if (itemInfo) {
        // Credited as it is shown, so that a save made while the pop-up is up already holds the prize
        // (the card that won it is used up at the same moment); the close only flies it.
        PlayerSystem::Instance().AddItem(*itemInfo);
        if (RewardItem) {
            RewardItem->SetData(*itemInfo, false);
            ShowRewardsView::Draw(*RewardItem, RewardIcon, RewardNum);
        }
    }
    _close = Framework::DelayTools::DelayAction(
        kShowTime, [this] { CloseUIBase(); }, this);
}

void UIShowRewardView::CloseUIBase() {
    UIBase::CloseUIBase();
    _close.Stop();
    if (!itemInfo) return;
    // Emptying itemInfo before the flight makes a repeated close return at the check above.
    const ::ItemInfo prize = *std::exchange(itemInfo, std::nullopt);
    if (FXManager* fx = FXManager::Instance()) {
        const engine::Transform* from = RewardItem ? RewardItem->GetTransform() : GetTransform();
        fx->DoFly(prize, FXManager::PositionOf(from), true);
    }
}
