/*
 * Holds the season's ranking as one list in which the player's entry is marked by isSelf. The
 * player record is the source of that entry, so it is rebuilt and the list re-sorted before it is
 * handed out. The JSON functions save and restore the list as it stands, ranks included.
 */
#include "economy/SeaSonData.h"

#include <algorithm>

#include "player/JsonUtil.h"
#include "player/PlayerSystem.h"
#include "shell/RandomTools.h"

SeaSonData::SeaSonData(bool /*isInit*/, engine::Random& random) {
    AllRankDataList.reserve(kRivalCount + 1);
    for (int i = 0; i < kRivalCount; ++i) AllRankDataList.push_back(CreatSeaSonInfo(random));
    AllRankDataList.push_back(CreatSelfInfo());
}

SeaSonInfo SeaSonData::CreatSeaSonInfo(engine::Random& random) {
    SeaSonInfo info;
    info.gameCount = random.Range(10, 3000);
    info.cupNum = random.Range(10, 500);
    info.name = Framework::RandomTools::CreatRandomUserName(random);
    info.avaterIndex = Framework::RandomTools::CreatRandomUserAvatar(random);
    return info;
}

SeaSonInfo SeaSonData::CreatSelfInfo() {
    const ::PlayerData& record = PlayerSystem::Instance().PlayerData();
    SeaSonInfo info;
    info.isSelf = true;
    info.gameCount = record.GameCount;
    info.cupNum = record.CupCount;
    info.name = record.UserName;
    info.avaterIndex = record.AvatarIndex;
    return info;
}

void SeaSonData::UpdateSelfData() {
    for (SeaSonInfo& info : AllRankDataList) {
        // The whole entry is replaced, which resets Rank to 0, so the sort below is needed to
        // number it again.
        if (info.isSelf) info = CreatSelfInfo();
    }
    SortList();
}

void SeaSonData::SortList() {
    if (AllRankDataList.size() > 1) {
        // The comparison must stay strict, because std::sort requires equal entries to compare
        // false both ways.
        std::sort(AllRankDataList.begin(), AllRankDataList.end(),
                  [](const SeaSonInfo& a, const SeaSonInfo& b) { return a.cupNum > b.cupNum; });
    }
    // Ties get different ranks: cups of 300, 200 and 200 become ranks 1, 2 and 3.
    for (size_t i = 0; i < AllRankDataList.size(); ++i) AllRankDataList[i].Rank = static_cast<int32_t>(i + 1);
}

std::optional<SeaSonInfo> SeaSonData::GetSelfInfo() {
    // This reorders the list, so indexes and references that callers took earlier may now name
    // another entry. The result is a copy.
    UpdateSelfData();
    for (const SeaSonInfo& info : AllRankDataList) {
        if (info.isSelf) return info;
    }
    return std::nullopt;
}

bool SeaSonData::HasSelfInfo() const {
    return std::any_of(AllRankDataList.begin(), AllRankDataList.end(),
                       [](const SeaSonInfo& info) { return info.isSelf; });
}

void to_json(nlohmann::ordered_json& json, const SeaSonData& data) {
    json = nlohmann::ordered_json::object();
    json["AllRankDataList"] = data.AllRankDataList;
}

void from_json(const nlohmann::ordered_json& json, SeaSonData& data) {
    auto it = json.find("AllRankDataList");
    // A missing key leaves the current list as it was, while an explicit null empties it.
    if (it == json.end()) return;
    if (it->is_null()) {
        data.AllRankDataList.clear();
        return;
    }
    if (!it->is_array()) throw JsonUtil::MemberError("\"AllRankDataList\" is not an array");
    // Entries are read into a separate list first, so one that throws leaves the old ranking
    // whole.
    std::vector<SeaSonInfo> list;
    list.reserve(it->size());
    for (const auto& entry : *it) list.push_back(entry.get<SeaSonInfo>());
    data.AllRankDataList = std::move(list);
}
