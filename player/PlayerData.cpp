/*
 * Converts the player record to and from the JSON text of its save. Writing puts out the whole
 * record, while reading goes through JsonUtil's strict readers, so a member the text lacks keeps
 * the value the record already had. Both functions spell the same keys by hand: a new member needs
 * a line in each, or it does not survive a save and load.
 */
#include "player/PlayerData.h"

#include "player/JsonUtil.h"
#include "shell/MyLog.h"

void to_json(nlohmann::ordered_json& json, const PlayerData& data) {
    nlohmann::ordered_json wallet = nlohmann::ordered_json::object();
    // Wallet entries are keyed by the item's name, so the saved text does not depend on the
    // numeric values of ItemType.
    for (const auto& [type, num] : data.AllPropDic) wallet[std::string(ItemTypeName(type))] = num;
    // An ordered_json keeps insertion order, so the sequence of assignments below fixes the member
    // order of the text.
    json = nlohmann::ordered_json::object();
    json["UUID"] = data.UUID;
    json["UUIDHash"] = data.UUIDHash;
    json["UserName"] = data.UserName;
    json["AvatarIndex"] = data.AvatarIndex;
    json["AllPropDic"] = std::move(wallet);
    json["installTime"] = data.installTime;
    json["F_Y"] = data.F_Y;
    json["F_M"] = data.F_M;
    json["F_D"] = data.F_D;
    json["installWeek"] = data.installWeek;
    json["OnlineTimeStamp"] = data.OnlineTimeStamp;
    json["OutlineTimeStamp"] = data.OutlineTimeStamp;
    json["curOutlineTime"] = data.curOutlineTime;
    json["Day"] = data.Day;
    json["PlayTime"] = data.PlayTime;
    json["LargeCount_today"] = data.LargeCount_today;
    json["LargeCount_all"] = data.LargeCount_all;
    json["getDollarCount"] = data.getDollarCount;
    json["openBoxCount"] = data.openBoxCount;
    json["openWheelCount"] = data.openWheelCount;
    json["isSkipTutorial"] = data.isSkipTutorial;
    json["isFristOpen"] = data.isFristOpen;
    json["isShowShareView"] = data.isShowShareView;
    json["GameCount"] = data.GameCount;
    json["WinCount"] = data.WinCount;
    json["CupCount"] = data.CupCount;
}

// Members go straight into the given record one after another. A throw halfway leaves the earlier
// ones overwritten, so a caller must drop the record when reading fails.
void from_json(const nlohmann::ordered_json& json, PlayerData& data) {
    JsonUtil::ReadMember(json, "UUID", data.UUID);
    JsonUtil::ReadMember(json, "UUIDHash", data.UUIDHash);
    JsonUtil::ReadMember(json, "UserName", data.UserName);
    JsonUtil::ReadMember(json, "AvatarIndex", data.AvatarIndex);
    // Entries are merged into the wallet already there. With a fresh wallet of coin 0 and cash 0,
    // a text that names only coin with 50 gives coin 50 and cash 0.
    if (auto it = json.find("AllPropDic"); it != json.end()) {
        if (!it->is_object()) throw JsonUtil::MemberError("\"AllPropDic\" is not an object");
        for (const auto& [name, value] : it->items()) {
            const std::optional<ItemType> type = ItemTypeFromName(name);
            if (!type) {
                Framework::MyLog::LogWarning("PlayerData wallet entry \"" + name +
                                             "\" is no item kind; ignored");
                // An unknown name does not fail the load, but the entry is not kept either, so the
                // next save no longer has it.
                continue;
            }
            // Unlike an unknown name, a bad amount throws and ends the whole read; the prefix lets
            // the message name the entry.
            data.AllPropDic[*type] = JsonUtil::ToInt32(value, "AllPropDic." + name);
        }
    }
    JsonUtil::ReadMember(json, "installTime", data.installTime);
    JsonUtil::ReadMember(json, "F_Y", data.F_Y);
    JsonUtil::ReadMember(json, "F_M", data.F_M);
    JsonUtil::ReadMember(json, "F_D", data.F_D);
    JsonUtil::ReadMember(json, "installWeek", data.installWeek);
    JsonUtil::ReadMember(json, "OnlineTimeStamp", data.OnlineTimeStamp);
    JsonUtil::ReadMember(json, "OutlineTimeStamp", data.OutlineTimeStamp);
    JsonUtil::ReadMember(json, "curOutlineTime", data.curOutlineTime);
    JsonUtil::ReadMember(json, "Day", data.Day);
    JsonUtil::ReadMember(json, "PlayTime", data.PlayTime);
    JsonUtil::ReadMember(json, "LargeCount_today", data.LargeCount_today);
    JsonUtil::ReadMember(json, "LargeCount_all", data.LargeCount_all);
    JsonUtil::ReadMember(json, "getDollarCount", data.getDollarCount);
    JsonUtil::ReadMember(json, "openBoxCount", data.openBoxCount);
    JsonUtil::ReadMember(json, "openWheelCount", data.openWheelCount);
    JsonUtil::ReadMember(json, "isSkipTutorial", data.isSkipTutorial);
    JsonUtil::ReadMember(json, "isFristOpen", data.isFristOpen);
    JsonUtil::ReadMember(json, "isShowShareView", data.isShowShareView);
    JsonUtil::ReadMember(json, "GameCount", data.GameCount);
    JsonUtil::ReadMember(json, "WinCount", data.WinCount);
    JsonUtil::ReadMember(json, "CupCount", data.CupCount);
}
