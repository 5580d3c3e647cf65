/*
 * Keeps the process-wide bridge state and hands out the current backend as a shared pointer, so a
 * caller's backend survives a later switch.
 */
#include "engine/bridge/JavaBridge.h"

#include <mutex>

#include "engine/bridge/DesktopJavaBackend.h"

namespace engine {
namespace {

struct BridgeState {
    std::mutex lock;
    std::shared_ptr<JavaBackend> backend;
    bool chosen = false;
    JavaMessageQueue messages;
};

BridgeState& State() {
    static BridgeState state;
    return state;
}

}  // namespace

std::shared_ptr<JavaBackend> JavaBridge::Backend() {
    BridgeState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    // The default is kept once made, but chosen stays false.
    if (!state.backend) state.backend = std::make_shared<DesktopJavaBackend>();
    return state.backend;
}

void JavaBridge::UseBackend(std::shared_ptr<JavaBackend> backend) {
    BridgeState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    // Null undoes the choice; the next Backend() call then makes a fresh default.
    state.chosen = backend != nullptr;
    state.backend = std::move(backend);
}

bool JavaBridge::HasChosenBackend() {
    BridgeState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.chosen;
}

JavaMessageQueue& JavaBridge::Messages() {
    // Needs no state lock, as the queue has its own.
    return State().messages;
}

}  // namespace engine
