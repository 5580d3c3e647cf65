#pragma once

namespace engine {

/// Delivers Java's queued callbacks once per frame through a scheduler job, for a frame loop
/// that does not call JavaBridge::DispatchMessages itself. Main thread only.
class JavaMessagePump {
public:
    /// Starts the job unless it already runs (the scheduler may have been reset since).
    static void Ensure();
    static void Stop();
    static bool IsRunning();
};

}  // namespace engine
