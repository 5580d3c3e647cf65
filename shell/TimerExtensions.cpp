/*
 * Forwards a countdown request unchanged to engine::Timer::Attach, moving both callbacks along; it
 * keeps no state, so the returned timer is the caller's handle on the countdown.
 */
#include "shell/TimerExtensions.h"

#include <utility>

namespace Framework {

engine::Timer TimerExtensions::AttachTimer(const engine::Object* owner, float duration,
                                           std::function<void()> onComplete,
                                           engine::Timer::UpdateCallback onUpdate, bool isLooped,
                                           bool useRealTime) {
    return engine::Timer::Attach(owner, duration, std::move(onComplete), std::move(onUpdate), isLooped,
                                 useRealTime);
}

}  // namespace Framework
