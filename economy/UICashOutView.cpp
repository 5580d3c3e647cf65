#include "economy/UICashOutView.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"

void UICashOutView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UICashOutView>("UICashOutView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UICashOutView::Title);
}

void UICashOutView::Refresh() {
    if (Title) Title->SetText(kTitle);
}

void UICashOutView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}
