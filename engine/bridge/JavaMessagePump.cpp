#include "engine/bridge/JavaMessagePump.h"

#include "engine/Scheduler.h"
#include "engine/bridge/JavaBridge.h"

namespace engine {
namespace {

JobHandle& PumpHandle() {
    static JobHandle handle;
    return handle;
}

Job Pump() {
    for (;;) {
        JavaBridge::DispatchMessages();
        co_await NextFrame();
    }
}

}  // namespace

void JavaMessagePump::Ensure() {
    if (PumpHandle().IsRunning()) return;
    PumpHandle() = Scheduler::Instance().StartJob(nullptr, Pump(), JobBinding::OwnerLifetime);
}

void JavaMessagePump::Stop() {
    PumpHandle().Stop();
}

bool JavaMessagePump::IsRunning() {
    return PumpHandle().IsRunning();
}

}  // namespace engine
