#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "economy/SeaSonInfo.h"
#include "engine/Random.h"

/// The season ranking: 49 generated rivals and the player's own entry, saved under "SeaSonData".
class SeaSonData {
public:
    static constexpr int kRivalCount = 49;

    std::vector<SeaSonInfo> AllRankDataList;

    /// An empty ranking, filled when a saved season is read.
    SeaSonData() = default;
    /// A fresh season: the rivals, then the player's entry last, all unranked. The flag has no effect.
    explicit SeaSonData(bool isInit, engine::Random& random = engine::Random::Global());

    /// A new rival with random games, cups, name and avatar.
    static SeaSonInfo CreatSeaSonInfo(engine::Random& random = engine::Random::Global());
    /// The player's entry, taken from the player record.
    static SeaSonInfo CreatSelfInfo();

    /// Rebuilds every entry of the player from the record, then sorts.
    void UpdateSelfData();
    /// Sorts by cups, highest first (equal cups in no fixed order), and numbers the ranks from 1.
    void SortList();
    /// Refreshes and sorts, then returns the player's entry; nothing when the list has none.
    std::optional<SeaSonInfo> GetSelfInfo();
    bool HasSelfInfo() const;

    static std::string_view TypeName() { return "SeaSonData"; }
};

void to_json(nlohmann::ordered_json& json, const SeaSonData& data);
/// Reads "AllRankDataList" when present; the entries replace the list.
void from_json(const nlohmann::ordered_json& json, SeaSonData& data);
