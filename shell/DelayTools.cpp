/*
 * Passes a delayed call to the engine's scheduler, wrapped so that an empty callback does nothing
 * instead of throwing std::bad_function_call.
 */
#include "shell/DelayTools.h"

#include <utility>

#include "engine/Scheduler.h"

namespace Framework {

engine::JobHandle DelayTools::DelayAction(float time, std::function<void()> callBack,
                                          const engine::Object* owner) {
    return engine::Scheduler::Instance().DelayAction(owner, time, [callBack = std::move(callBack)] {
        if (callBack) callBack();
    });
}

}  // namespace Framework
