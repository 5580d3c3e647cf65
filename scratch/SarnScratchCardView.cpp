#include "scratch/SarnScratchCardView.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"

void SarnScratchCardView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<SarnScratchCardView>("SarnScratchCardView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &SarnScratchCardView::Title);
}

void SarnScratchCardView::Refresh() {
    if (Title) Title->SetText(kTitle);
}

void SarnScratchCardView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}
