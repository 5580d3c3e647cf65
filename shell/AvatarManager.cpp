/*
 * Keeps the avatar sprites in a list indexed by avatar id, which Awake fills from the avatar sheet
 * if it is still empty and GetAvatar reads with a range check.
 */
#include "shell/AvatarManager.h"

#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/SpriteAtlas.h"
#include "shell/MyLog.h"

namespace Framework {

void AvatarManager::Awake() {
    MonoSingleton<AvatarManager>::Awake();
    // An object that did not become the instance loads nothing.
    if (TryGetInstance() != this) return;
    if (AvatarList.empty()) LoadDefaultList();
}

void AvatarManager::LoadDefaultList() {
    auto atlas = engine::AssetSystem::Get().LoadAtlas(kAvatarAtlas);
    if (!atlas) {
        MyLog::LogError("AvatarManager: avatar sheet missing: " + std::string(kAvatarAtlas));
        return;
    }
    AvatarList.clear();
    for (int32_t i = 0; i < kAvatarCount; ++i) {
        auto sprite = atlas->Find("avatar_" + std::to_string(i));
        if (!sprite)
            MyLog::LogError("AvatarManager: avatar_" + std::to_string(i) + " missing from the avatar sheet");
        // A missing sprite is stored as null to keep the later ids in place: without avatar_3,
        // avatar_4 would otherwise land at index 3.
        AvatarList.push_back(std::move(sprite));
    }
}

std::shared_ptr<engine::Sprite> AvatarManager::GetAvatar(int32_t avatarId) const {
    if (avatarId < 0 || avatarId >= static_cast<int32_t>(AvatarList.size())) {
        MyLog::LogError("AvatarManager: no avatar " + std::to_string(avatarId));
        return nullptr;
    }
    return AvatarList[static_cast<size_t>(avatarId)];
}

}  // namespace Framework
