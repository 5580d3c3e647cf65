#include "engine/bridge/JavaMessagePump.h"

#include "engine/Scheduler.h"
#include "engine/bridge/JavaBridge.h"

namespace engine {
namespace {

JobHandle& PumpHandle() {
    static JobHandle handle;
    return handle;
}

bool MessagesPending() {
    return JavaBridge::Messages().Pending() > 0;
}

Job Pump() {
    for (;;) {
        JavaBridge::DispatchMessages();
        // Wakes on the first frame that finds a message posted, so an idle pump never holds a
        // jumping clock to single frames.
        co_await WaitForSignal(&MessagesPending);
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
