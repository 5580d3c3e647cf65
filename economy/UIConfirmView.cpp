#include "economy/UIConfirmView.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "shell/MyButton.h"
#include "shell/UIUtils.h"

void UIConfirmView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .RegisterAbstract<UIConfirmView>("UIConfirmView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UIConfirmView::Title)
        .Bind("ConfirmBtn", &UIConfirmView::ConfirmBtn);
}

void UIConfirmView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void UIConfirmView::Awake() {
    UIBase::Awake();
    if (ConfirmBtn) Framework::UIUtils::ButtonAddListener(ConfirmBtn, [this] { OnConfirmBtnClick(); });
}

void UIConfirmView::Refresh() {
    if (Title) Title->SetText(TitleText());
}
