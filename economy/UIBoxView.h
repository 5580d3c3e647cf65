#pragma once

#include "economy/RewardViewData.h"
#include "engine/JobHandle.h"
#include "player/ItemInfo.h"
#include "shell/UIBase.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Animation;
}
namespace Framework {
class MyButton;
}
class ShowRewardsView;

/// The treasure box: pays one large reward, decided when the screen is shown. A box that is not
/// free needs a treasure advert first; a failed advert closes the box without a reward.
class UIBoxView : public engine::Cloneable<UIBoxView, Framework::UIBase> {
public:
    /// The closed box with its idle animation.
    engine::ui::Animation* CloseBoxAni = nullptr;
    /// The opening box with its opening animation.
    engine::ui::Animation* OpenBoxAni = nullptr;
    Framework::MyButton* OpenBtn = nullptr;
    /// The advert mark on the open button, shown for a box that is not free; may be absent.
    engine::GameObject* AdBadge = nullptr;
    ShowRewardsView* showRewardsView = nullptr;
    bool isDouble = false;
    bool isFree = true;
    bool isOpen = false;
    ::ItemInfo ItemInfo;
    RewardViewData playerInfoItem;

    static constexpr const char* kIdleClip = "BoxIdle";
    static constexpr const char* kOpenClip = "BoxOpen";
    static constexpr float kSoundDelay = 0.8f;
    static constexpr float kShowRewardDelay = 1.1f;
    static constexpr float kPayDelay = 1.1f;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    void CalReward();
    void OnOpenBtnClick();
    void OnClickAction();
    void OnClose();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void Pay();
    void StopPending();

    engine::JobHandle _sound;
    engine::JobHandle _pending;
};
