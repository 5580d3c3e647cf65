/*
 * Shows a title joined to a counter, and its button reopens the same screen with the counter one
 * higher, carrying the state along as TestViewData.
 */
#include "economy/UITestView.h"

#include <string>

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "shell/MyButton.h"
#include "shell/UIManager.h"
#include "shell/UIUtils.h"

void UITestView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UITestView>("UITestView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UITestView::Title)
        .Bind("OpenBtn", &UITestView::OpenBtn)
        .Bind("Text", &UITestView::Text);
}

void UITestView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void UITestView::Awake() {
    UIBase::Awake();
    if (OpenBtn) Framework::UIUtils::ButtonAddListener(OpenBtn, [this] { OnOpenBtnClick(); });
}

void UITestView::Refresh() {
    if (Title) Title->SetText(kTitle);
    // Data of another type, or none, leaves data1 at its previous values, and the text is drawn
    // from those.
    if (const auto* shown = std::any_cast<TestViewData>(&data)) data1 = *shown;
    if (Text) Text->SetText(data1.title + std::to_string(data1.index));
}

void UITestView::OnOpenBtnClick() {
    // Raised before data1 is passed on: a screen showing 2 hands 3 to the next opening.
    ++data1.index;
    Framework::UIManager::Instance().ShowUIForm(uiName, true, data1);
    CloseUIBase();
}
