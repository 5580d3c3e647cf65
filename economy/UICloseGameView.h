#pragma once

#include "economy/UIConfirmView.h"
#include "engine/Component.h"

/// The leave-match confirmation the board's back button opens: confirming closes it and the board,
/// which ends the match with no result; its close button only closes it.
class UICloseGameView : public engine::Cloneable<UICloseGameView, UIConfirmView> {
public:
    static constexpr const char* kTitle = "Leave Match?";

    static void RegisterType();

    const char* TitleText() const override { return kTitle; }
    void OnConfirmBtnClick() override;
};
