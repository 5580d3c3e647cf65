#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "shell/MonoSingleton.h"

namespace engine {
class Sprite;
}

namespace Framework {

/// The avatar pictures by index: 0 the computer, 1 to 9 people, 10 the placeholder of a seat
/// still being searched for.
class AvatarManager : public MonoSingleton<AvatarManager> {
public:
    static constexpr int32_t kComputerAvatar = 0;
    static constexpr int32_t kFirstPersonAvatar = 1;
    static constexpr int32_t kLastPersonAvatar = 9;
    static constexpr int32_t kPlaceholderAvatar = 10;
    static constexpr int32_t kAvatarCount = 11;
    /// The sheet the list is taken from when the scene assigns none; its sprites are "avatar_<i>".
    static constexpr std::string_view kAvatarAtlas = "Assets/AssetBundle/Atlas/Avatar";

    std::vector<std::shared_ptr<engine::Sprite>> AvatarList;

    /// The avatar of that index, or null (logged) outside the list.
    std::shared_ptr<engine::Sprite> GetAvatar(int32_t avatarId) const;

protected:
    /// Becomes the instance and, when the list is empty, fills it from the avatar sheet.
    void Awake() override;

private:
    void LoadDefaultList();
};

}  // namespace Framework
