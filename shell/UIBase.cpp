#include "shell/UIBase.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/RectTransform.h"
#include "shell/DelayTools.h"
#include "shell/MyButton.h"
#include "shell/MyLog.h"
#include "shell/TypeName.h"
#include "shell/UIManager.h"
#include "shell/UIRoot.h"
#include "shell/UIUtils.h"

namespace Framework {

// The set-up flag and job handles start fresh, so a copy runs its own Setup and binds its own
// close button.
UIBase::UIBase(const UIBase& other)
    : engine::Component(other),
      uiBaseType(other.uiBaseType),
      AdaptationPanel(other.AdaptationPanel),
      CloseBtn(other.CloseBtn),
      Animation(other.Animation) {}

std::string UIBase::ClassName(const std::type_info& type) {
    const std::string full = DemangledTypeName(type);
    const auto colon = full.rfind("::");
    // "Framework::UIHomeView" becomes "UIHomeView"; a name without a namespace is returned whole.
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

void UIBase::RemapReferences(const engine::CloneMap& map) {
    AdaptationPanel = map.Remap(AdaptationPanel);
    CloseBtn = map.Remap(CloseBtn);
    Animation = map.Remap(Animation);
}

void UIBase::Awake() {
    Setup();
}

void UIBase::Setup() {
    // Without this guard a second call would add another listener to the close button.
    if (_setUp) return;
    _setUp = true;
    if (!Animation) Animation = GetComponent<engine::ui::Animation>();
    uiName = ClassName();
    if (CloseBtn) UIUtils::ButtonAddListener(CloseBtn, [this] { CloseUIBase(); });
}

float UIBase::PlayClip(std::string_view clipName) {
    // Returning 0 for a missing player or clip leaves the caller with a zero delay, so the
    // transition still reaches its end step.
    if (!Animation || Animation->GetClipCount() == 0) return 0;
    const engine::ui::AnimationClip* clip = Animation->GetClip(clipName);
    if (!clip) return 0;
    Animation->Play(clipName);
    return clip->length;
}

void UIBase::SetOpenMask(bool shown) {
    UIRoot* root = UIRoot::Current();
    if (root && root->OpenMask) root->OpenMask->SetActive(shown);
}

void UIBase::OnShow() {
    SetOpenMask(true);
    engine::GameObject* self = GetGameObject();
    // A screen shown again while it closes opens afresh; otherwise its pending close would hide it
    // while the manager counts it as shown.
    if (self->ActiveSelf() && !isClosing) {
        // An open screen is not refreshed or animated again, but its entered hook still runs and
        // the mask raised above is lowered.
        OnShowed();
        return;
    }
    // A close still pending from before would otherwise run OnExited on the reopened screen.
    _exitJob.Stop();
    _enterJob.Stop();
    self->SetActive(true);
    isOpening = true;
    isClosing = false;
    Refresh();
    const float delay = PlayClip(kOpenClip);
    _enterJob = DelayTools::DelayAction(
        delay, [this] { OnShowed(); }, this);
}

void UIBase::OnShowed() {
    SetOpenMask(false);
    isOpening = false;
    // The hook is cleared before it runs, so it may install a new one for the next opening without
    // losing it.
    if (auto callBack = std::exchange(OnEnteredCallBack, nullptr)) callBack();
    MyLog::LogColor(ClassName() + "  OnShow", DebugColorType::Pink);
}

void UIBase::OnExit() {
    isOpening = false;
    isClosing = true;
    const float delay = PlayClip(kCloseClip);
    _exitJob.Stop();
    _exitJob = DelayTools::DelayAction(
        delay, [this] { OnExited(); }, this);
}

void UIBase::OnExited() {
    isClosing = false;
    GetGameObject()->SetActive(false);
    if (auto callBack = std::exchange(OnClosedCallBack, nullptr)) callBack();
    // Runs after the screen is hidden and its closed hook has finished.
    UIManager::Instance().ResetPopMask();
    MyLog::LogColor(ClassName() + "  OnExited", DebugColorType::Pink);
}

bool UIBase::OnBackKey() {
    if (isClosing || !CloseBtn || !CloseBtn->GetGameObject()->ActiveInHierarchy() || !CloseBtn->IsInteractable())
        return false;
    CloseBtn->Press();
    return true;
}

void UIBase::CloseUIBase() {
    if (isClosing) {
        MyLog::LogColor("UI" + ClassName() + "正在关闭...", DebugColorType::Pink);
        return;
    }
    UIManager::Instance().CloseUIForm(uiName);
}

}  // namespace Framework
