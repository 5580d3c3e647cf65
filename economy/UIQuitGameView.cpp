#include "economy/UIQuitGameView.h"

#include "engine/Application.h"
#include "engine/prefab/ComponentRegistry.h"

void UIQuitGameView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance().Register<UIQuitGameView>("UIQuitGameView").Inherit<UIConfirmView>();
}

void UIQuitGameView::OnConfirmBtnClick() {
    // Quitting delivers OnApplicationQuit, on which the boot object saves every model.
    engine::Application::Instance().Quit();
}
