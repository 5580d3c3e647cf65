#pragma once

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

/// What a pointer handler is told. Positions are screen pixels from the lower-left corner, y up.
struct PointerEventData {
    Vector2 position;
    /// Where the pointer went down.
    Vector2 pressPosition;
    /// Movement since the previous event of this press.
    Vector2 delta;
    /// The object under the pointer (the topmost raycast target), or null.
    Ref<GameObject> pointerEnter;
    /// The object that received the down event (or would take the click), or null.
    Ref<GameObject> pointerPress;
    /// The object that receives the drag events of this press, or null.
    Ref<GameObject> pointerDrag;
    /// True between begin-drag and end-drag.
    bool dragging = false;
    /// True until the press moves into a drag handled elsewhere; a click needs it.
    bool eligibleForClick = false;
    /// Set by a handler to stop the event at that object; the default for every handled event.
    bool used = false;
};

}  // namespace engine::ui
