#include "economy/UICloseGameView.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"

void UICloseGameView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UICloseGameView>("UICloseGameView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UICloseGameView::Title);
}

void UICloseGameView::Refresh() {
    if (Title) Title->SetText(kTitle);
}

void UICloseGameView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}
