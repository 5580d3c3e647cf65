#pragma once

#include <cstdint>
#include <string>

namespace Framework {

/// The events of the event bus; each only says that something changed.
enum class EventMsgType : int32_t {
    SaveData = 0,
    NextDayNotify = 1,
    CoinChange = 2,
    CashChange = 3,
    LifeChange = 4,
    WheelChange = 5,
    BoxChange = 6,
    GameOver = 7,
    AvatarChange = 8,
    CupChange = 9,
    SeasonChanged = 10,
};

/// The enumerator's name ("CoinChange"); a value outside the enumeration gives its number.
std::string ToString(EventMsgType eventType);

}  // namespace Framework
