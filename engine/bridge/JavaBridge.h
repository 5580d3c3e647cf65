#pragma once

#include <memory>

#include "engine/bridge/JavaBackend.h"
#include "engine/bridge/JavaMessageQueue.h"

namespace engine {

/// The platform's Java bridge: which backend calls go to, and the queue that brings Java's
/// callbacks to the main thread. Until a backend is chosen, calls go to an empty desktop
/// backend (every call fails and is logged), so nothing starts a JVM unless asked to.
class JavaBridge {
public:
    static std::shared_ptr<JavaBackend> Backend();
    /// Makes `backend` current for handles and objects made from now on.
    static void UseBackend(std::shared_ptr<JavaBackend> backend);
    /// Whether UseBackend chose a backend (rather than the empty default).
    static bool HasChosenBackend();
    static JavaMessageQueue& Messages();
    /// Delivers pending Java messages; the frame loop calls it between frames.
    static size_t DispatchMessages() { return Messages().Dispatch(); }
};

}  // namespace engine
