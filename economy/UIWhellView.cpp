/*
 * Plays out a wheel spin whose result is settled before the pointer moves. Refresh fetches the
 * reward and picks a matching segment; the button leads to OnStart directly or by way of an
 * advert; OnStart credits the reward and starts the turn. When the turn ends, one delay leads to
 * OnClose, which shows the reward panel, and a second leads to Pay and the closing of the screen.
 * The running tween and the current delay are kept in _spin and _pending so that a new showing can
 * cancel them.
 */
#include "economy/UIWhellView.h"

#include <cmath>
#include <string>

#include "economy/RewardsManager.h"
#include "economy/ShowRewardsView.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Animation.h"
#include "player/PlayerSystem.h"
#include "sdk/KelmorAndroid.h"
#include "sdk/KelmorLog.h"
#include "sdk/SDKManager.h"
#include "shell/AudioManager.h"
#include "shell/DelayTools.h"
#include "shell/MyButton.h"
#include "shell/MyLog.h"
#include "shell/RandomTools.h"
#include "shell/UIUtils.h"

namespace {

float Wrap360(float degrees) {
    // fmod keeps the sign of its first argument, so negative angles need the extra turn: -405
    // gives -45 and then 315.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    return wrapped;
}

void PlaySound(const char* name) {
    if (Framework::AudioManager* audio = Framework::AudioManager::Instance()) audio->PlayShortSound(name);
}

}  // namespace

void UIWhellView::RegisterType() {
    ShowRewardsView::RegisterType();
    engine::prefab::ComponentRegistry::Instance()
        .Register<UIWhellView>("UIWhellView")
        .Inherit<Framework::UIBase>()
        .Bind("showRewardsView", &UIWhellView::showRewardsView)
        .Bind("StartBtn", &UIWhellView::StartBtn)
        .Bind("StartBtn_AD", &UIWhellView::StartBtn_AD)
        .Bind("Arrow", &UIWhellView::Arrow)
        .Bind("Mask", &UIWhellView::Mask);
}

void UIWhellView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

float UIWhellView::MaskAngleFor(float pointerAngle) {
    const float z = Wrap360(pointerAngle);
    // Adding half a segment before the floor rounds to the nearest segment centre: -50 wraps to
    // 310, 332.5 / 45 floors to 7, and the highlight goes to 315.
    return kSegmentAngle * std::floor((z + kSegmentAngle / 2) / kSegmentAngle);
}

void UIWhellView::Awake() {
    UIBase::Awake();
    // Together the two lists hold each segment from 0 to 7 once; a segment that changes its kind
    // has to move from one list to the other.
    coinIndexList = {1, 3};
    cashIndexList = {0, 2, 4, 5, 6, 7};
    if (StartBtn) Framework::UIUtils::ButtonAddListener(StartBtn, [this] { OnStartBtnClick(); });
    if (StartBtn_AD) Framework::UIUtils::ButtonAddListener(StartBtn_AD, [this] { OnStartBtnClick(); });
}

void UIWhellView::StopPending() {
    _spin.Kill();
    _pending.Stop();
}

void UIWhellView::Refresh() {
    // Must come before the new reward is drawn: a delay left from an earlier showing would
    // otherwise run OnClose or Pay with the new rewardsInfo.
    StopPending();
    if (showRewardsView) showRewardsView->GetGameObject()->SetActive(false);
    playerInfoItem = RewardViewData::FromScreenData(data);
    isRuning = false;
    CalRewards();
    if (StartBtn) StartBtn->GetGameObject()->SetActive(rewardsInfo.isFree);
    if (StartBtn_AD) StartBtn_AD->GetGameObject()->SetActive(!rewardsInfo.isFree);
}

void UIWhellView::CalRewards() {
    rewardsInfo = RewardsManager::Instance().GetLargeReward();
    // Every item type other than Coin lands on a segment from the cash list.
    const auto& segments = rewardsInfo.itemInfo.itemType == ItemType::Coin ? coinIndexList : cashIndexList;
    resultIndex = Framework::RandomTools::GetListItem(segments);
}

void UIWhellView::OnStartBtnClick() {
    Framework::MyLog::Log("resultIndex----------->" + std::to_string(resultIndex));
    if (isRuning) return;
    // Set before the advert is requested, so presses made while it is up are ignored too. Only
    // Refresh clears it.
    isRuning = true;
    if (rewardsInfo.isFree) {
        OnStart();
        return;
    }
    SDKManager::Instance().ShowAD(
        AdvertScene::lucky, [this] { OnStart(); }, [this] { CloseUIBase(); });
}

void UIWhellView::OnStart() {
    if (!rewardsInfo.isFree) {
        const KelmorLog record("game_play_wheel_rv");
        KelmorAndroid::Instance().log(&record);
    }
    PlayerSystem::Instance().LargeCount_Add();
    // The reward is won with the count: credited now, so that a save made while the wheel still
    // turns holds both; the end of the spin only shows it.
    playerInfoItem.CreditNow(rewardsInfo.itemInfo);
    // Segment 3 gives -135; with the extra turns the tween ends at -2655, which points the same
    // way.
    Round(-kSegmentAngle * static_cast<float>(resultIndex));
}

void UIWhellView::Round(float targetAngle) {
    if (!Arrow) {
        Framework::MyLog::LogError("UIWhellView: no pointer");
        return;
    }
    _spin.Kill();
    // Starting from the wrapped angle keeps the spin long and in the negative direction. A pointer
    // left at -2655 restarts from 225; without the wrap, a second spin to the same segment would
    // have no distance to cover.
    const float start = Wrap360(Arrow->GetLocalRotation());
    Arrow->SetLocalRotation(start);
    // Held through a shared pointer so that the count outlives this function and stays common to
    // all copies of the callback.
    auto boundary = std::make_shared<int>(1);
    _spin = engine::Tween::To<float>([this] { return Arrow->GetLocalRotation(); },
                                     [this, boundary](float x) {
                                         Arrow->SetLocalRotation(x);
                                         // The borders lie halfway between segment centres: the
                                         // first tick comes below -67.5, the next below -112.5.
                                         // One update plays at most one tick, so a border skipped
                                         // by a large step is caught up on the following update.
                                         const float next = -kSegmentAngle * static_cast<float>(*boundary) -
                                                            kSegmentAngle / 2;
                                         if (x < next) {
                                             PlaySound("spin");
                                             ++*boundary;
                                         }
                                         if (Mask) Mask->SetLocalRotation(MaskAngleFor(x));
                                     },
                                     targetAngle - kExtraTurns, kSpinTime)
                .SetEase(engine::Ease::InOutQuad)
                .SetOwner(this)
                .OnComplete([this] {
                    PlaySound("wheelwin");
                    if (Mask) {
                        if (auto* animation = Mask->GetGameObject()->GetComponent<engine::ui::Animation>())
                            animation->Play(kMaskClip);
                    }
                    _pending = Framework::DelayTools::DelayAction(
                        kShowRewardDelay, [this] { OnClose(); }, this);
                });
}

void UIWhellView::OnClose() {
    if (showRewardsView) {
        showRewardsView->GetGameObject()->SetActive(true);
        showRewardsView->SetData(rewardsInfo.itemInfo);
    }
    // Reuses _pending, whose earlier delay has just fired. The panel stays up for 1.1 s before Pay
    // runs and the screen closes.
    _pending = Framework::DelayTools::DelayAction(
        kPayDelay,
        [this] {
            Pay();
            CloseUIBase();
        },
        this);
}

void UIWhellView::Pay() {
    playerInfoItem.ShowCredited(rewardsInfo.itemInfo, {0, 0});
}
