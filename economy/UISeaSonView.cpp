#include "economy/UISeaSonView.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"

void UISeaSonView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UISeaSonView>("UISeaSonView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UISeaSonView::Title);
}

void UISeaSonView::Refresh() {
    if (Title) Title->SetText(kTitle);
}

void UISeaSonView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}
