#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "player/UserInfoData.h"

/// A name plate: an avatar and a name. Holds what the plate shows; the avatar image and the name
/// label draw `avatarID` and `userNameText`.
class UserInfo : public engine::Cloneable<UserInfo> {
  public:
    void SetData(const UserInfoData& data);

    int32_t avatarID = 0;
    std::string userNameText;
};
