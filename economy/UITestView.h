#pragma once

#include "economy/TestViewData.h"
#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}
namespace Framework {
class MyButton;
}

/// A screen for trying the screen manager by hand: it shows its data's title and counter, and its
/// button opens the screen again with the counter raised.
class UITestView : public engine::Cloneable<UITestView, Framework::UIBase> {
public:
    static constexpr const char* kTitle = "Test Screen";

    engine::ui::Text* Title = nullptr;
    Framework::MyButton* OpenBtn = nullptr;
    engine::ui::Text* Text = nullptr;
    TestViewData data1;

    static void RegisterType();

    void Refresh() override;
    void OnOpenBtnClick();
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
};
