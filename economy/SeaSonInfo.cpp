/*
 * Converts one ranking entry to and from JSON; a key renamed in one function must be renamed in
 * the other, or the saved value is no longer found.
 */
#include "economy/SeaSonInfo.h"

#include "player/JsonUtil.h"

void to_json(nlohmann::ordered_json& json, const SeaSonInfo& info) {
    // ordered_json keeps insertion order, so the order of these assignments is the order in the
    // save.
    json = nlohmann::ordered_json::object();
    json["isSelf"] = info.isSelf;
    json["Rank"] = info.Rank;
    json["gameCount"] = info.gameCount;
    json["cupNum"] = info.cupNum;
    json["name"] = info.name;
    json["avaterIndex"] = info.avaterIndex;
    json["markWeek"] = info.markWeek;
}

void from_json(const nlohmann::ordered_json& json, SeaSonInfo& info) {
    // The exception also ends the reading of the whole ranking list.
    if (!json.is_object()) throw JsonUtil::MemberError("a ranking entry is not an object");
    JsonUtil::ReadMember(json, "isSelf", info.isSelf);
    JsonUtil::ReadMember(json, "Rank", info.Rank);
    JsonUtil::ReadMember(json, "gameCount", info.gameCount);
    JsonUtil::ReadMember(json, "cupNum", info.cupNum);
    JsonUtil::ReadMember(json, "name", info.name);
    JsonUtil::ReadMember(json, "avaterIndex", info.avaterIndex);
    JsonUtil::ReadMember(json, "markWeek", info.markWeek);
}
