#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

/// The single pointer (mouse, or the first finger on a touch screen).
struct PointerEvent {
    enum class Phase { Down, Move, Up };
    Phase phase = Phase::Down;
    /// Canvas units, origin at the canvas's lower-left corner, y up; outside the canvas in a
    /// letterbox bar.
    Vector2 position;
    /// Output pixels, origin at the window's lower-left corner, y up.
    Vector2 screenPosition;
};

/// Application events the window reports.
enum class AppEvent { Quit, FocusLost, FocusGained, Paused, Resumed, Back };

/// Typed text (UTF-8) or, with `backspace`, the key that takes a character off.
struct TextInputEvent {
    std::string text;
    bool backspace = false;
};

/// Everything that happened since the window was last asked, in order within each list.
struct WindowEvents {
    std::vector<PointerEvent> pointer;
    std::vector<AppEvent> app;
    std::vector<TextInputEvent> text;
};

}  // namespace engine
