/*
 * Fills one ranking row from an entry, taking backgrounds and medals from the view and the
 * portrait from the avatar manager. Widgets that are not bound are skipped, so a layout may leave
 * some out.
 */
#include "economy/SeaSonItem.h"

#include <string>

#include "economy/UISeaSonView.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/AvatarManager.h"

void SeaSonItem::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<SeaSonItem>("SeaSonItem")
        .Bind("BG", &SeaSonItem::BG)
        .Bind("RankNum", &SeaSonItem::RankNum)
        .Bind("RankImg", &SeaSonItem::RankImg)
        .Bind("Avatar", &SeaSonItem::Avatar)
        .Bind("Name", &SeaSonItem::Name)
        .Bind("CupNum", &SeaSonItem::CupNum);
}

void SeaSonItem::RemapReferences(const engine::CloneMap& map) {
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void SeaSonItem::SetData(const SeaSonInfo& info, const UISeaSonView& view) {
    // The view's background list holds the common row at 0 and the player's own at 1; if the list
    // is too short, the row keeps its present background.
    const size_t bgIndex = info.isSelf ? 1 : 0;
    if (BG && bgIndex < view.BGSpriteList.size()) BG->sprite = view.BGSpriteList[bgIndex];
    engine::Debug::Log(std::to_string(info.Rank));
    // The lower bound keeps rank 0, an unsorted entry, from indexing before the first icon. With
    // only two icons in the view, rank 3 falls back to its number.
    const bool medal =
        info.Rank >= 1 && info.Rank <= 3 && static_cast<size_t>(info.Rank) <= view.RankIconList.size();
    if (RankImg) {
        // Medal and number are switched in opposite directions on each call, so a row filled again
        // with another rank does not keep the old one visible.
        RankImg->GetGameObject()->SetActive(medal);
        if (medal) RankImg->sprite = view.RankIconList[static_cast<size_t>(info.Rank - 1)];
    }
    if (RankNum) {
        RankNum->GetGameObject()->SetActive(!medal);
        RankNum->SetText(std::to_string(info.Rank));
    }
    if (Avatar) {
        Framework::AvatarManager* avatars = Framework::AvatarManager::Instance();
        Avatar->sprite = avatars ? avatars->GetAvatar(info.avaterIndex) : nullptr;
    }
    if (Name) Name->SetText(info.name);
    if (CupNum) CupNum->SetText(engine::Platform::FormatNumber(info.cupNum, "N0"));
}
