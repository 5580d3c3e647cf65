#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/bridge/JavaMessage.h"

namespace engine {

/// Callbacks from Java waiting for the main thread. Any thread may post; the frame loop
/// dispatches between frames, so a receiver always runs on the main thread.
class JavaMessageQueue {
public:
    /// Hands one message to its receiver; false when no receiver of that name exists.
    using Deliver = std::function<bool(const JavaMessage&)>;

    JavaMessageQueue();

    void Post(JavaMessage message);
    /// Delivers the messages posted before this call, in order; messages posted while it runs wait
    /// for the next dispatch. Only the main thread may dispatch. Returns how many were delivered.
    size_t Dispatch();
    size_t Pending() const;
    void Clear();
    /// Replaces how messages reach receivers (by default DeliverToSceneObject).
    void SetDeliver(Deliver deliver);
    /// SendMessage on the active scene object named after the receiver; false when there is none.
    static bool DeliverToSceneObject(const JavaMessage& message);

private:
    mutable std::mutex _lock;
    std::deque<JavaMessage> _pending;
    Deliver _deliver;
};

}  // namespace engine
