/*
 * Shows one of two rules pages, chosen by the bool the screen was opened with. Registration binds
 * both page pointers by name, and the same registry later remaps them when the view is cloned.
 */
#include "match/UITutorialView.h"

#include "engine/GameObject.h"
#include "engine/prefab/ComponentRegistry.h"
#include "shell/MyLog.h"

void UITutorialView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UITutorialView>("UITutorialView")
        .Inherit<Framework::UIBase>()
        .Bind("View_Classic", &UITutorialView::View_Classic)
        .Bind("View_Quick", &UITutorialView::View_Quick);
}

void UITutorialView::Refresh() {
    bool isClassic = true;
    // The pointer form of any_cast gives null instead of throwing when data is empty or holds
    // another type, even an int.
    if (const bool* given = std::any_cast<bool>(&data)) {
        isClassic = *given;
    } else {
        Framework::MyLog::LogWarning("UITutorialView: opened without a rule set; showing the classic rules");
    }
    if (View_Classic) View_Classic->SetActive(isClassic);
    if (View_Quick) View_Quick->SetActive(!isClassic);
}

void UITutorialView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}
