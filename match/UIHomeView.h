#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}
namespace Framework {
class MyButton;
}

/// The home screen: the four game modes with the players online under the two online ones, the
/// season panel, and the season and settings buttons. The mode buttons have no action yet.
class UIHomeView : public engine::Cloneable<UIHomeView, Framework::UIBase> {
  public:
    Framework::MyButton* SettingBtn = nullptr;
    Framework::MyButton* SeaSonBtn = nullptr;
    Framework::MyButton* Online_Classic = nullptr;
    Framework::MyButton* Online_Quick = nullptr;
    Framework::MyButton* Computer_Classic = nullptr;
    Framework::MyButton* Computer_Rush = nullptr;
    engine::ui::Text* Online_Classic_Text = nullptr;
    engine::ui::Text* Online_Quick_Text = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    /// Draws new counts of players online for the two online modes.
    void UpdateOnlinePlayerNum();
    void OnSeaSonBtnClick();
    void OnSettingBtnClick();

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;
};
