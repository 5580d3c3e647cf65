#pragma once

#include <memory>
#include <span>
#include <string>

class KelmorSdkStandIn;

/// Chooses how the game reaches the host SDK, once at start-up before anything calls it.
/// "--java-bridge=jni" calls a real JVM (class path from "--java-classpath=...", by default the
/// Java stand-in built with the game); otherwise the desktop stand-in answers, set up from the
/// build settings and the "--sdk-<setting>=<value>" flags.
class SdkBridgeSetup {
public:
    static void Install(std::span<const std::string> args);
    /// The desktop stand-in in use, for the overlay that shows its adverts; null with a JVM.
    static std::shared_ptr<KelmorSdkStandIn> StandIn();
    /// The class path that holds the Java stand-in of the SDK and the engine's message class.
    static std::string DefaultClassPath();
};
