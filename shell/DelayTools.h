#pragma once

#include <functional>

#include "engine/JobHandle.h"

namespace engine {
class Object;
}

namespace Framework {

class DelayTools {
  public:
    /// Calls `callBack` (when set) once `time` seconds of game time have passed, never inside
    /// this call (a time of 0 runs it on a later frame). Stopping the returned job cancels it;
    /// so does destroying `owner`, when one is given.
    static engine::JobHandle DelayAction(float time, std::function<void()> callBack,
                                         const engine::Object* owner = nullptr);
};

}  // namespace Framework
