#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "config/ItemType.h"

/// The persisted player record. Members are saved in declaration order under their own names, so
/// the order below is part of the save format.
struct PlayerData {
    std::string UUID;
    std::string UUIDHash;
    std::string UserName;
    int32_t AvatarIndex = 1;
    /// The wallet; cash in hundredths, every other kind in whole units.
    std::map<ItemType, int32_t> AllPropDic;
    std::string installTime;
    int32_t F_Y = 0;
    int32_t F_M = 0;
    int32_t F_D = 0;
    /// Weekday of the install, Monday 1 to Sunday 7.
    int32_t installWeek = 0;
    /// Unix seconds when the record was last loaded.
    int64_t OnlineTimeStamp = 0;
    /// Unix seconds when the application last lost focus, paused or quit.
    int64_t OutlineTimeStamp = 0;
    /// Seconds spent off-line before this start.
    int32_t curOutlineTime = 0;
    int32_t Day = 1;
    int32_t PlayTime = 0;
    int32_t LargeCount_today = 0;
    int32_t LargeCount_all = 0;
    int32_t getDollarCount = 0;
    int32_t openBoxCount = 0;
    int32_t openWheelCount = 0;
    bool isSkipTutorial = false;
    bool isFristOpen = true;
    bool isShowShareView = false;
    int32_t GameCount = 0;
    int32_t WinCount = 0;
    int32_t CupCount = 0;

    static std::string_view TypeName() { return "PlayerData"; }

    bool operator==(const PlayerData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const PlayerData& data);
/// Overwrites the members the text names; wallet entries replace those of the same kind, others stay.
void from_json(const nlohmann::ordered_json& json, PlayerData& data);
