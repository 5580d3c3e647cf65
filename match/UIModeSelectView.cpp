#include "match/UIModeSelectView.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"

void UIModeSelectView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UIModeSelectView>("UIModeSelectView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UIModeSelectView::Title);
}

void UIModeSelectView::Refresh() {
    if (Title) Title->SetText(kTitle);
}

void UIModeSelectView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}
