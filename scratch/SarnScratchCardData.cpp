/*
 * Holds the card stock's saved state and converts it to and from JSON. Both the setter and loading
 * go through the same clamp, so the remaining count stays within 0 and CardNumMax.
 */
#include "scratch/SarnScratchCardData.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "player/JsonUtil.h"
#include "shell/MyLog.h"

SarnScratchCardData::SarnScratchCardData(const std::vector<int32_t>& cardIds) {
    // Repeated ids share one entry.
    for (int32_t id : cardIds) UsedCardCountDic[id] = 0;
}

void SarnScratchCardData::SetCardRemain(int64_t value) {
    // Clamping in 64 bits comes before the narrowing: 45 becomes 40 and -3 becomes 0.
    _cardRemain = static_cast<int32_t>(std::clamp<int64_t>(value, 0, SarnConst::CardNumMax));
}

void to_json(nlohmann::ordered_json& json, const SarnScratchCardData& data) {
    nlohmann::ordered_json counts = nlohmann::ordered_json::object();
    // JSON object keys are strings, so ids are written as decimal text and parsed back on loading.
    for (const auto& [id, count] : data.UsedCardCountDic) counts[std::to_string(id)] = count;
    json = nlohmann::ordered_json::object();
    json["ResumeCountDown"] = data.ResumeCountDown;
    json["UsedCardCountDic"] = std::move(counts);
    json["saveResumeNum"] = data.saveResumeNum;
    json["CardRemain"] = data.CardRemain();
}

// Loads over existing data: card ids absent from the JSON keep their counts. An exception can
// leave earlier members already replaced.
void from_json(const nlohmann::ordered_json& json, SarnScratchCardData& data) {
    JsonUtil::ReadMember(json, "ResumeCountDown", data.ResumeCountDown);
    if (auto it = json.find("UsedCardCountDic"); it != json.end() && !it->is_null()) {
        if (!it->is_object()) throw JsonUtil::MemberError("\"UsedCardCountDic\" is not an object");
        for (const auto& [name, value] : it->items()) {
            int32_t id = 0;
            const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
            // The whole key must be a number: "12" is read, "12a" is skipped without losing the
            // other entries.
            if (error != std::errc() || end != name.data() + name.size()) {
                Framework::MyLog::LogWarning("SarnScratchCardData card id \"" + name +
                                             "\" is no number; ignored");
                continue;
            }
            data.UsedCardCountDic[id] = JsonUtil::ToInt32(value, "UsedCardCountDic." + name);
        }
    }
    JsonUtil::ReadMember(json, "saveResumeNum", data.saveResumeNum);
    if (json.contains("CardRemain"))
        data.SetCardRemain(JsonUtil::ToInt32(json.at("CardRemain"), "CardRemain"));
}
