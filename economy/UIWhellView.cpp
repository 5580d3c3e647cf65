#include "economy/UIWhellView.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"

void UIWhellView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UIWhellView>("UIWhellView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UIWhellView::Title);
}

void UIWhellView::Refresh() {
    if (Title) Title->SetText(kTitle);
}

void UIWhellView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}
