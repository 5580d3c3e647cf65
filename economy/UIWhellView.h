#pragma once

#include <vector>

#include "economy/RewardViewData.h"
#include "economy/RewardsInfo.h"
#include "engine/JobHandle.h"
#include "engine/Tween.h"
#include "shell/UIBase.h"

namespace engine {
class Transform;
}
namespace Framework {
class MyButton;
}
class ShowRewardsView;

/// The lucky wheel: pays one large reward, decided when the screen is shown. The pointer spins
/// seven whole turns and stops on a segment of the reward's kind. A spin that is not free needs a
/// lucky advert first; a failed advert closes the wheel without a reward.
class UIWhellView : public engine::Cloneable<UIWhellView, Framework::UIBase> {
public:
    ShowRewardsView* showRewardsView = nullptr;
    Framework::MyButton* StartBtn = nullptr;
    Framework::MyButton* StartBtn_AD = nullptr;
    /// The pointer, turned about z.
    engine::Transform* Arrow = nullptr;
    /// The highlight over the segment under the pointer; its animation plays when the spin ends.
    engine::Transform* Mask = nullptr;

    /// The stop segment, 0 to 7; segment k lies at the pointer angle -45·k degrees.
    int32_t resultIndex = 0;
    RewardsInfo rewardsInfo;
    std::vector<int32_t> coinIndexList;
    std::vector<int32_t> cashIndexList;
    /// Who receives the reward; the board always passes the player panel.
    RewardViewData playerInfoItem;
    bool isRuning = false;

    static constexpr float kSegmentAngle = 45;
    static constexpr float kSpinTime = 3;
    /// Seven whole turns beyond the target, in the negative direction.
    static constexpr float kExtraTurns = 2520;
    static constexpr float kShowRewardDelay = 1;
    static constexpr float kPayDelay = 1.1f;
    static constexpr const char* kMaskClip = "MaskFlash";

    /// Registers the type (and the reward panel) and their bindings for prefab layouts.
    static void RegisterType();
    /// The highlight angle for a pointer angle: the segment under the pointer, in [0, 360).
    static float MaskAngleFor(float pointerAngle);

    void Refresh() override;
    void CalRewards();
    void OnStartBtnClick();
    void OnStart();
    void Round(float targetAngle);
    void OnClose();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void Pay();
    void StopPending();

    engine::Tween _spin;
    engine::JobHandle _pending;
};
