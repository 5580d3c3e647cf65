#include "economy/UIQuitGameView.h"

#include "engine/Application.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "shell/MyButton.h"
#include "shell/UIUtils.h"

void UIQuitGameView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UIQuitGameView>("UIQuitGameView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UIQuitGameView::Title)
        .Bind("ConfirmBtn", &UIQuitGameView::ConfirmBtn);
}

void UIQuitGameView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void UIQuitGameView::Awake() {
    UIBase::Awake();
    if (ConfirmBtn) Framework::UIUtils::ButtonAddListener(ConfirmBtn, [this] { OnConfirmBtnClick(); });
}

void UIQuitGameView::Refresh() {
    if (Title) Title->SetText(kTitle);
}

void UIQuitGameView::OnConfirmBtnClick() {
    // Quitting delivers OnApplicationQuit, on which the boot object saves every model.
    engine::Application::Instance().Quit();
}
