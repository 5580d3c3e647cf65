#pragma once

#include "shell/UIBase.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine
namespace Framework {
class MyButton;
}

/// The settings screen: the music and sound switches, stored through the audio manager, and the
/// privacy and terms pages, opened in the system browser.
class UISettingView : public engine::Cloneable<UISettingView, Framework::UIBase> {
public:
    static constexpr const char* kTitle = "Settings";

    engine::ui::Text* Title = nullptr;
    Framework::MyButton* MusicBtn = nullptr;
    Framework::MyButton* SoundsBtn = nullptr;
    Framework::MyButton* PrivacyBtn = nullptr;
    Framework::MyButton* TernsBtn = nullptr;
    /// The switches' off and on pictures.
    engine::GameObject* Music_Close = nullptr;
    engine::GameObject* Music_Open = nullptr;
    engine::GameObject* Sound_Close = nullptr;
    engine::GameObject* Sound_Open = nullptr;
    bool clipIsMute = false;
    bool musicIsMute = false;

    static void RegisterType();

    /// Reads the stored switches (absent counts as on) and shows them.
    void Refresh() override;
    void UpdateUI();
    void OnSoundBtnClick();
    void OnMusicBtnClick();
    void OnPrivacyBtnClick();
    void OnTernsBtnClick();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
};
