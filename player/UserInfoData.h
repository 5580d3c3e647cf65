#pragma once

#include <cstdint>
#include <string>

/// A participant as name plates show it; a fresh one is the placeholder of a seat still searched for.
struct UserInfoData {
    int32_t AvatarID = 10;
    std::string UserName = "???";

    UserInfoData() = default;
    UserInfoData(int32_t avatar, std::string name) : AvatarID(avatar), UserName(std::move(name)) {}

    bool operator==(const UserInfoData&) const = default;
};
