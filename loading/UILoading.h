#pragma once

#include "engine/Component.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

/// The loading screen: fills its bar over one second, brings the boot object into being, and
/// loads the game scene once start-up has finished and the second has passed. When the asset
/// system cannot start, it says so in the middle of the screen.
class UILoading : public engine::Cloneable<UILoading> {
public:
    /// The build index of the scene that follows.
    static constexpr int kGameSceneIndex = 1;
    /// Seconds the bar takes to fill; the earliest switch to the game scene.
    static constexpr float kFillSeconds = 1.0f;

    engine::ui::Image* Progress = nullptr;
    engine::ui::Button* PrivacyBtn = nullptr;
    /// The message shown when the asset system reports an error, and the panel behind it (shown
    /// with it); both may be absent.
    engine::ui::Text* ErrorText = nullptr;
    engine::GameObject* ErrorPanel = nullptr;
    /// Seconds since the screen was created.
    float timer = 0;

    /// True once the switch to the game scene was asked for.
    bool SceneRequested() const { return _sceneRequested; }

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void OnPrivacyBtnClick();
    void SetProgress(float progress);
    void ShowError(const std::string& error);

    bool _sceneRequested = false;
    bool _errorShown = false;
};
