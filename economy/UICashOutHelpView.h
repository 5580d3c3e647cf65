#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}
namespace Framework {
class MyButton;
}

/// The cash-out help: the payout rules from the layout and a contact link to the terms of use.
class UICashOutHelpView : public engine::Cloneable<UICashOutHelpView, Framework::UIBase> {
public:
    static constexpr const char* kTitle = "Cash-Out Help";

    engine::ui::Text* Title = nullptr;
    Framework::MyButton* ContactBtn = nullptr;

    static void RegisterType();

    void Refresh() override;
    /// Opens the terms-of-use page in the system browser.
    void OnContactBtnClick();
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
};
