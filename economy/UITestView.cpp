#include "economy/UITestView.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"

void UITestView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UITestView>("UITestView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UITestView::Title);
}

void UITestView::Refresh() {
    if (Title) Title->SetText(kTitle);
}

void UITestView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}
