/*
 * Runs the treasure box from its closed state to the payout. Refresh resets the screen and fixes
 * the reward, and a click opens the box either directly or after an advert. OnClickAction then
 * credits the reward at once and starts the timed part: the sound, the reward panel, and last the
 * payout display and closing. isOpen lets one click through per Refresh, and the two job handles
 * let Refresh cancel whatever an earlier opening still has waiting.
 */
#include "economy/UIBoxView.h"

#include "economy/RewardsManager.h"
#include "economy/ShowRewardsView.h"
#include "engine/GameObject.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Animation.h"
#include "player/PlayerSystem.h"
#include "sdk/KelmorAndroid.h"
#include "sdk/KelmorLog.h"
#include "sdk/SDKManager.h"
#include "shell/AudioManager.h"
#include "shell/DelayTools.h"
#include "shell/MyButton.h"
#include "shell/UIUtils.h"

void UIBoxView::RegisterType() {
    ShowRewardsView::RegisterType();
    engine::prefab::ComponentRegistry::Instance()
        .Register<UIBoxView>("UIBoxView")
        .Inherit<Framework::UIBase>()
        .Bind("CloseBoxAni", &UIBoxView::CloseBoxAni)
        .Bind("OpenBoxAni", &UIBoxView::OpenBoxAni)
        .Bind("OpenBtn", &UIBoxView::OpenBtn)
        .BindOptional("AdBadge", &UIBoxView::AdBadge)
        .Bind("showRewardsView", &UIBoxView::showRewardsView);
}

void UIBoxView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void UIBoxView::Awake() {
    UIBase::Awake();
    if (OpenBtn) Framework::UIUtils::ButtonAddListener(OpenBtn, [this] { OnOpenBtnClick(); });
}

// _pending holds first the wait for the panel and then the wait for the payout, so stopping these
// two handles covers every delay started here.
void UIBoxView::StopPending() {
    _sound.Stop();
    _pending.Stop();
}

void UIBoxView::Refresh() {
    // Comes first, because a delay left from an earlier opening would otherwise show the panel or
    // close the screen in the middle of the new round.
    StopPending();
    if (showRewardsView) showRewardsView->GetGameObject()->SetActive(false);
    playerInfoItem = RewardViewData::FromScreenData(data);
    isOpen = false;
    if (CloseBoxAni) {
        CloseBoxAni->GetGameObject()->SetActive(true);
        CloseBoxAni->Play(kIdleClip);
    }
    if (OpenBoxAni) OpenBoxAni->GetGameObject()->SetActive(false);
    // Must run before the badge is set, since it decides isFree.
    CalReward();
    if (AdBadge) AdBadge->SetActive(!isFree);
}

// Copies the reward into the view, so the panel, the credit and the payout all use the same one.
// Inside this class ItemInfo names the member, not the type.
void UIBoxView::CalReward() {
    const RewardsInfo reward = RewardsManager::Instance().GetLargeReward();
    ItemInfo = reward.itemInfo;
    isFree = reward.isFree;
    isDouble = reward.isDouble;
}

void UIBoxView::OnOpenBtnClick() {
    if (isOpen) return;
    // Set before the advert starts, so that a second tap during it can neither request another
    // advert nor credit the reward twice. Only Refresh clears it.
    isOpen = true;
    if (isFree) {
        OnClickAction();
        return;
    }
    SDKManager::Instance().ShowAD(
        AdvertScene::treasure, [this] { OnClickAction(); }, [this] { CloseUIBase(); });
}

void UIBoxView::OnClickAction() {
    PlayerSystem::Instance().LargeCount_Add();
    // Won with the count, as on the wheel: credited now, shown when the box has opened.
    playerInfoItem.CreditNow(ItemInfo);
    // Only a box opened through an advert sends this event.
    if (!isFree) {
        const KelmorLog record("game_play_box_int");
        KelmorAndroid::Instance().log(&record);
    }
    // Times count from the opening: the sound at 0.8, the panel at 1.1, and the payout and closing
    // at 1.1 + 1.1 = 2.2.
    _sound = Framework::DelayTools::DelayAction(
        kSoundDelay,
        [] {
            if (Framework::AudioManager* audio = Framework::AudioManager::Instance())
                audio->PlayShortSound("openBox");
        },
        this);
    if (CloseBoxAni) CloseBoxAni->GetGameObject()->SetActive(false);
    if (OpenBoxAni) {
        OpenBoxAni->GetGameObject()->SetActive(true);
        OpenBoxAni->Play(kOpenClip);
    }
    _pending = Framework::DelayTools::DelayAction(
        kShowRewardDelay, [this] { OnClose(); }, this);
}

// Ends the opening animation's wait, not the screen: it shows the reward panel and leaves the
// closing to a second delay.
void UIBoxView::OnClose() {
    if (showRewardsView) {
        showRewardsView->GetGameObject()->SetActive(true);
        showRewardsView->SetData(ItemInfo);
    }
    _pending = Framework::DelayTools::DelayAction(
        kPayDelay,
        [this] {
            Pay();
            CloseUIBase();
        },
        this);
}

// Only displays the reward. OnClickAction has already credited it, so crediting here as well would
// pay twice.
void UIBoxView::Pay() {
    playerInfoItem.ShowCredited(ItemInfo, {0, 0});
}
