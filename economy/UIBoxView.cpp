#include "economy/UIBoxView.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"

void UIBoxView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UIBoxView>("UIBoxView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UIBoxView::Title);
}

void UIBoxView::Refresh() {
    if (Title) Title->SetText(kTitle);
}

void UIBoxView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}
