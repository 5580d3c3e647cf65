/*
 * Asks for confirmation before a match is left. Awake wires the confirm button, and confirming
 * closes this dialog and then the board; leaving by any other way does not touch the board from
 * here.
 */
#include "economy/UICloseGameView.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "shell/MyButton.h"
#include "shell/UIManager.h"
#include "shell/UIUtils.h"

void UICloseGameView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UICloseGameView>("UICloseGameView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UICloseGameView::Title)
        .Bind("ConfirmBtn", &UICloseGameView::ConfirmBtn);
}

void UICloseGameView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void UICloseGameView::Awake() {
    UIBase::Awake();
    if (ConfirmBtn) Framework::UIUtils::ButtonAddListener(ConfirmBtn, [this] { OnConfirmBtnClick(); });
}

void UICloseGameView::Refresh() {
    if (Title) Title->SetText(kTitle);
}

// The board is closed by its form name, so this string must stay equal to the name under which the
// board is opened. The dialog closes itself first.
void UICloseGameView::OnConfirmBtnClick() {
    CloseUIBase();
    Framework::UIManager::Instance().CloseUIForm("UIGameView");
}
