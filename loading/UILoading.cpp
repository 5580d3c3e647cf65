#include "loading/UILoading.h"

#include "engine/Clock.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/SDKConst.h"
#include "boot/GameEnter.h"
#include "shell/MyLog.h"
#include "shell/SliderTools.h"

using engine::ui::RectTransform;

void UILoading::RegisterType() {
    // Progress and PrivacyBtn are expected in the layout, while the error text and panel may be
    // missing. The code still tests all four for null before use.
    engine::prefab::ComponentRegistry::Instance()
        .Register<UILoading>("UILoading")
        .Bind("Progress", &UILoading::Progress)
        .Bind("PrivacyBtn", &UILoading::PrivacyBtn)
        .BindOptional("ErrorText", &UILoading::ErrorText)
        .BindOptional("ErrorPanel", &UILoading::ErrorPanel);
}

void UILoading::RemapReferences(const engine::CloneMap& map) {
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void UILoading::Awake() {
    timer = 0;
    if (PrivacyBtn) PrivacyBtn->onClick.AddListener([this] { OnPrivacyBtnClick(); });
    // The error parts are hidden at the start, whatever state the layout saved them in, and only
    // ShowError turns them on.
    if (ErrorPanel) ErrorPanel->SetActive(false);
    if (ErrorText) ErrorText->GetGameObject()->SetActive(false);
    SetProgress(0);
}

void UILoading::Update() {
    timer += engine::Clock::Current().GetDeltaTime();
    // Seconds serve directly as the fraction because kFillSeconds is 1: after 0.25 s the bar is a
    // quarter full. Another fill time would need a division here.
    SetProgress(timer);
    // The flag keeps later frames from asking for the scene again while the switch is under way.
    if (timer < kFillSeconds || _sceneRequested) return;
    // Asking for the boot object creates it (and starts start-up) when the scene holds none.
    GameEnter* boot = GameEnter::Instance();
    // Without a boot object this frame, the next Update simply tries again.
    if (!boot) return;
    if (boot->IsGameEnterDone()) {
        _sceneRequested = true;
        // This index must stay equal to LoadingScenes::kGameScene; both are 1.
        engine::SceneManager::Instance().LoadScene(kGameSceneIndex);
    } else if (!boot->AssetError().empty()) {
        // Reached on every frame while the error lasts; ShowError itself makes sure it is reported
        // once.
        ShowError(boot->AssetError());
    }
}

void UILoading::SetProgress(float progress) {
    if (!Progress) return;
    auto* bar = Progress->GetTransformAs<RectTransform>();
    if (!bar) return;
    // Built anew for each call. Its callbacks hold the bar as a plain pointer, which is enough
    // because the tween is finished before this method returns.
    Framework::SliderBar slider;
    slider.GetSize = [bar] { return bar->GetSize(); };
    slider.SetSize = [bar](engine::Vector2 size) {
        bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
        bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
    };
    slider.GetParentWidth = [bar] {
        auto* parent = dynamic_cast<RectTransform*>(bar->GetParent());
        // A parent that is not a RectTransform, or no parent at all, counts as zero width.
        return parent ? parent->GetSize().x : 0.0f;
    };
    slider.owner = this;
    // Completed at once: the bar shows this frame's time in this frame's picture, with no animation.
    Framework::SliderTools::SetSliderProgress(slider, progress, 0).Kill(true);
}

void UILoading::ShowError(const std::string& error) {
    if (_errorShown) return;
    // Set before the null tests, so the error is logged once even when the layout has no panel or
    // text.
    _errorShown = true;
    Framework::MyLog::LogError("Loading stopped: " + error);
    if (ErrorPanel) ErrorPanel->SetActive(true);
    if (!ErrorText) return;
    ErrorText->SetText(
        "The game's files could not be loaded.\nPlease reinstall the game.\n\n<color=#FFE08A>" + error +
        "</color>");
    ErrorText->GetGameObject()->SetActive(true);
}

void UILoading::OnPrivacyBtnClick() {
    engine::Platform::OpenURL(SDKConst::privacyURL());
}
