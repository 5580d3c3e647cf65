#include "economy/UICashOutHelpView.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"

void UICashOutHelpView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UICashOutHelpView>("UICashOutHelpView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UICashOutHelpView::Title);
}

void UICashOutHelpView::Refresh() {
    if (Title) Title->SetText(kTitle);
}

void UICashOutHelpView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}
