#pragma once

#include <cstdint>

namespace Framework {

/// A screen's layer under the canvas and its show/close rule: PopUp screens queue and only the
/// front one shows; the others show at once and stay until closed.
enum class UIBaseType : int32_t {
    Normal = 0,
    Game = 1,
    Menu = 2,
    PopUp = 3,
    Effect = 4,
};

}  // namespace Framework
