/*
 * Turns an event value into text by position in a name table: CoinChange is 2 and reads the third
 * entry, so the table must keep the enumerators' order.
 */
#include "shell/EventMsgType.h"

#include <array>
#include <string_view>

namespace Framework {

std::string ToString(EventMsgType eventType) {
    static constexpr std::array<std::string_view, 11> kNames = {
        "SaveData",  "NextDayNotify", "CoinChange",   "CashChange", "LifeChange",    "WheelChange",
        "BoxChange", "GameOver",      "AvatarChange", "CupChange",  "SeasonChanged",
    };
    const auto index = static_cast<int32_t>(eventType);
    if (index >= 0 && index < static_cast<int32_t>(kNames.size())) return std::string(kNames[index]);
    return std::to_string(index);
}

}  // namespace Framework
