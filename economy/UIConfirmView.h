#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}
namespace Framework {
class MyButton;
}

/// A yes-or-close question: a title and a confirm button, with the close button every pop-up has.
/// A derived view names its title and what confirming does; its close button only closes it.
class UIConfirmView : public Framework::UIBase {
public:
    engine::ui::Text* Title = nullptr;
    Framework::MyButton* ConfirmBtn = nullptr;

    /// Registers the fields every confirm view binds; derived views Inherit them.
    static void RegisterType();

    void Refresh() override;
    void RemapReferences(const engine::CloneMap& map) override;

    /// What the title says.
    virtual const char* TitleText() const = 0;
    /// What the confirm button does.
    virtual void OnConfirmBtnClick() = 0;

protected:
    void Awake() override;
};
