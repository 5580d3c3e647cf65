#include "economy/UIShowRewardView.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"

void UIShowRewardView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UIShowRewardView>("UIShowRewardView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UIShowRewardView::Title);
}

void UIShowRewardView::Refresh() {
    if (Title) Title->SetText(kTitle);
}

void UIShowRewardView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}
