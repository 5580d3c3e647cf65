#include "scratch/UIScratchCardView.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"

void UIScratchCardView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UIScratchCardView>("UIScratchCardView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UIScratchCardView::Title);
}

void UIScratchCardView::Refresh() {
    if (Title) Title->SetText(kTitle);
}

void UIScratchCardView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}
