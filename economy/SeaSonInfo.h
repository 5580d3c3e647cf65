#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

/// One entry of the season ranking. Members are saved in declaration order under their own names.
struct SeaSonInfo {
    bool isSelf = false;
    /// 1-based position after the last sort; 0 before the first sort.
    int32_t Rank = 0;
    int32_t gameCount = 0;
    /// The ranking key.
    int32_t cupNum = 0;
    std::string name;
    int32_t avaterIndex = 0;
    int32_t markWeek = 0;

    bool operator==(const SeaSonInfo&) const = default;
};

void to_json(nlohmann::ordered_json& json, const SeaSonInfo& info);
void from_json(const nlohmann::ordered_json& json, SeaSonInfo& info);
