#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}
namespace Framework {
class MyButton;
}

/// The quit confirmation the back key opens on the home screen: confirming ends the application
/// (the player record is saved on the way out); its close button only closes it.
class UIQuitGameView : public engine::Cloneable<UIQuitGameView, Framework::UIBase> {
public:
    static constexpr const char* kTitle = "Quit Game?";

    engine::ui::Text* Title = nullptr;
    Framework::MyButton* ConfirmBtn = nullptr;

    static void RegisterType();

    void Refresh() override;
    void OnConfirmBtnClick();
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
};
