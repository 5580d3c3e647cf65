/*
 * Sets the title of the withdrawal log and registers it for layouts; the view adds no listener and
 * loads no entries, so the rows come from the layout alone.
 */
#include "economy/UICashOutLogView.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"

void UICashOutLogView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UICashOutLogView>("UICashOutLogView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UICashOutLogView::Title);
}

void UICashOutLogView::Refresh() {
    if (Title) Title->SetText(kTitle);
}

void UICashOutLogView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}
