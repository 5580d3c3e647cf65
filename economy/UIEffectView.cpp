/*
 * Registers the effect screen so that layouts can create it by name.
 */
#include "economy/UIEffectView.h"

#include "engine/prefab/ComponentRegistry.h"

void UIEffectView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UIEffectView>("UIEffectView")
        .Inherit<Framework::UIBase>();
}
