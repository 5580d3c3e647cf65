#include "economy/UISettingView.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"

void UISettingView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UISettingView>("UISettingView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UISettingView::Title);
}

void UISettingView::Refresh() {
    if (Title) Title->SetText(kTitle);
}

void UISettingView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}
