#include "match/UISelectAvatarView.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"

void UISelectAvatarView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UISelectAvatarView>("UISelectAvatarView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UISelectAvatarView::Title);
}

void UISelectAvatarView::Refresh() {
    if (Title) Title->SetText(kTitle);
}

void UISelectAvatarView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}
