#include "match/ResultCell.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/AvatarManager.h"

void ResultCell::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<ResultCell>("ResultCell")
        .Field("BGSprite", &ResultCell::BGSprite)
        .Bind("BG", &ResultCell::BG)
        .Bind("Avatar", &ResultCell::Avatar)
        .Bind("RankNum", &ResultCell::RankNum)
        .Bind("ColorName", &ResultCell::ColorName)
        .Bind("reward", &ResultCell::reward)
        .Bind("goldNumText", &ResultCell::goldNumText);
}

void ResultCell::RemapReferences(const engine::CloneMap& map) {
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

// Halves and tenths are cut to whole coins: 1000 gives 1000, 500 and 100, while 25 gives 25, 12
// and 2. Any other place gets 1, whatever `goldNum` is.
int ResultCell::PlaceAmount(int rankNum, int goldNum) {
    switch (rankNum) {
        case 1:
            return goldNum;
        case 2:
            return static_cast<int>(goldNum * 0.5);
        case 3:
            return static_cast<int>(goldNum * 0.1);
        default:
            return 1;
    }
}

// A missing entry leaves the current background in place.
void ResultCell::SetBackground(size_t entry) {
    if (BG && entry < BGSprite.size() && BGSprite[entry]) BG->sprite = BGSprite[entry];
}

void ResultCell::SetData(const ResultCellData& data, int goldNum, bool isSelf) {
    const int amount = PlaceAmount(data.RankNum, goldNum);
    SetBackground(0);
    if (Avatar) {
        if (Framework::AvatarManager* avatars = Framework::AvatarManager::Instance()) {
            if (auto sprite = avatars->GetAvatar(data.avatar)) Avatar->sprite = sprite;
        }
    }
    if (reward) reward->SetActive(false);
    if (RankNum) RankNum->SetText(std::to_string(data.RankNum));
    if (ColorName) ColorName->SetText(data.ColorName);
    const bool showAmount = !data.isPassPlay && (!data.isComputerMode || isSelf);
    if (!showAmount) return;
    if (reward) reward->SetActive(true);
    if (goldNumText) goldNumText->SetText(engine::Platform::FormatNumber(amount, "N0"));
    if (isSelf) SetBackground(1);
}
