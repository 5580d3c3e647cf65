#pragma once

#include <functional>

#include "engine/Timer.h"

namespace engine {
class Object;
}

namespace Framework {

class TimerExtensions {
  public:
    /// A countdown bound to `owner`: cancelled when the owner is destroyed.
    static engine::Timer AttachTimer(const engine::Object* owner, float duration,
                                     std::function<void()> onComplete,
                                     engine::Timer::UpdateCallback onUpdate = {}, bool isLooped = false,
                                     bool useRealTime = false);
};

}  // namespace Framework
