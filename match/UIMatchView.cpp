#include "match/UIMatchView.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"

void UIMatchView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UIMatchView>("UIMatchView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UIMatchView::Title);
}

void UIMatchView::Refresh() {
    if (Title) Title->SetText(kTitle);
}

void UIMatchView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}
