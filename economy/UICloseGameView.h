#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}
namespace Framework {
class MyButton;
}

/// The leave-match confirmation the board's back button opens: confirming closes it and the board,
/// which ends the match with no result; its close button only closes it.
class UICloseGameView : public engine::Cloneable<UICloseGameView, Framework::UIBase> {
public:
    static constexpr const char* kTitle = "Leave Match?";

    engine::ui::Text* Title = nullptr;
    Framework::MyButton* ConfirmBtn = nullptr;

    static void RegisterType();

    void Refresh() override;
    void OnConfirmBtnClick();
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
};
