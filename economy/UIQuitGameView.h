#pragma once

#include "economy/UIConfirmView.h"
#include "engine/Component.h"

/// The quit confirmation the back key opens on the home screen: confirming ends the application
/// (the player record is saved on the way out); its close button only closes it.
class UIQuitGameView : public engine::Cloneable<UIQuitGameView, UIConfirmView> {
public:
    static constexpr const char* kTitle = "Quit Game?";

    static void RegisterType();

    const char* TitleText() const override { return kTitle; }
    void OnConfirmBtnClick() override;
};
