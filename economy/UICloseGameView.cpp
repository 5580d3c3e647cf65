#include "economy/UICloseGameView.h"

#include "engine/prefab/ComponentRegistry.h"
#include "shell/UIManager.h"

void UICloseGameView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance().Register<UICloseGameView>("UICloseGameView").Inherit<UIConfirmView>();
}

// The board is closed by its form name, so this string must stay equal to the name under which the
// board is opened. The dialog closes itself first.
void UICloseGameView::OnConfirmBtnClick() {
    CloseUIBase();
    Framework::UIManager::Instance().CloseUIForm("UIGameView");
}
