#pragma once

namespace engine {

/// Delivers Java's queued callbacks through a scheduler job, on the first frame after they were
/// posted, for a frame loop that does not call JavaBridge::DispatchMessages itself. While nothing is
/// pending the job asks for no frame. Main thread only.
class JavaMessagePump {
public:
    /// Starts the job unless it already runs (the scheduler may have been reset since).
    static void Ensure();
    static void Stop();
    static bool IsRunning();
};

}  // namespace engine
