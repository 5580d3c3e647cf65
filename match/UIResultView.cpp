#include "match/UIResultView.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"

void UIResultView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UIResultView>("UIResultView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UIResultView::Title);
}

void UIResultView::Refresh() {
    if (Title) Title->SetText(kTitle);
}

void UIResultView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}
