/*
 * Lets the player pick an avatar and keeps a marker on the chosen button. The choice lives in
 * PlayerSystem, not here: a click stores it there, and UpdateAvatar reads it back to place the
 * marker, as it also does on each Refresh.
 */
#include "match/UISelectAvatarView.h"

#include "engine/GameObject.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "player/PlayerSystem.h"
#include "shell/EventCenter.h"
#include "shell/MyButton.h"
#include "shell/UIUtils.h"

void UISelectAvatarView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UISelectAvatarView>("UISelectAvatarView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UISelectAvatarView::Title)
        .Bind("SelectImg", &UISelectAvatarView::SelectImg)
        .Field("AllAvatarList", &UISelectAvatarView::AllAvatarList);
}

void UISelectAvatarView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void UISelectAvatarView::Awake() {
    UIBase::Awake();
    for (size_t i = 0; i < AllAvatarList.size(); ++i) {
        const int index = static_cast<int>(i);
        if (AllAvatarList[i])
            Framework::UIUtils::ButtonAddListener(AllAvatarList[i],
                                                  [this, index] { OnAvatarBtnClick(index); });
    }
}

void UISelectAvatarView::Refresh() {
    if (Title) Title->SetText(kTitle);
    UpdateAvatar();
}

void UISelectAvatarView::UpdateAvatar() {
    if (!SelectImg) return;
    // Avatar indexes start at 1 and the list at 0, so avatar 3 belongs to button 2. An index of 0,
    // one past the end of the list or one whose button is missing hides the marker.
    const int index = PlayerSystem::Instance().GetAvatarIndex() - 1;
    const bool onList = index >= 0 && static_cast<size_t>(index) < AllAvatarList.size() &&
                        AllAvatarList[static_cast<size_t>(index)];
    SelectImg->GetGameObject()->SetActive(onList);
    if (onList)
        SelectImg->SetPosition(AllAvatarList[static_cast<size_t>(index)]->GetTransform()->GetPosition());
}

void UISelectAvatarView::OnAvatarBtnClick(int index) {
    // Stored first, because UpdateAvatar and any AvatarChange listener that asks PlayerSystem
    // would otherwise get the previous avatar.
    PlayerSystem::Instance().SetAvatarIndex(index + 1);
    UpdateAvatar();
    Framework::EventCenter::Broadcast<>(Framework::EventMsgType::AvatarChange);
}
