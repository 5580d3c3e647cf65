#include "match/UITutorialView.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"

void UITutorialView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UITutorialView>("UITutorialView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UITutorialView::Title);
}

void UITutorialView::Refresh() {
    if (Title) Title->SetText(kTitle);
}

void UITutorialView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}
