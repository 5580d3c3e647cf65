#include "match/UIGameView.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"

void UIGameView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UIGameView>("UIGameView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UIGameView::Title);
}

void UIGameView::Refresh() {
    if (Title) Title->SetText(kTitle);
}

void UIGameView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}
