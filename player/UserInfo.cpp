/*
 * Copies a participant's avatar id and name into the plate.
 */
#include "player/UserInfo.h"

void UserInfo::SetData(const UserInfoData& data) {
    avatarID = data.AvatarID;
    userNameText = data.UserName;
}
