#include "sdk/SdkBridgeSetup.h"

#include <filesystem>

#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/JniBackend.h"
#include "engine/Platform.h"
#include "sdk/standin/KelmorSdkStandIn.h"
#include "sdk/standin/StandInDeviceId.h"
#include "shell/BuildSettings.h"
#include "shell/MyLog.h"

namespace {

std::weak_ptr<KelmorSdkStandIn>& InstalledStandIn() {
    static std::weak_ptr<KelmorSdkStandIn> standIn;
    return standIn;
}

std::string FlagValue(std::span<const std::string> args, std::string_view flag) {
    for (const std::string& arg : args) {
        // The size test guards the index, and the '=' test keeps a longer flag such as
        // "--java-bridges=x" from matching. The first match wins, even with an empty value.
        if (arg.size() > flag.size() && arg.starts_with(flag) && arg[flag.size()] == '=') {
            return arg.substr(flag.size() + 1);
        }
    }
    return {};
}

}  // namespace

std::string SdkBridgeSetup::DefaultClassPath() {
    return (std::filesystem::path(QUADRACE_DATA_DIR) / "java" / "quadrace_java.jar").string();
}

void SdkBridgeSetup::Install(std::span<const std::string> args) {
    std::string backend = FlagValue(args, "--java-bridge");
    if (backend == "jni") {
        std::string classPath = FlagValue(args, "--java-classpath");
        engine::JniOptions options;
        options.classPath = classPath.empty() ? DefaultClassPath() : classPath;
        engine::JavaBridge::UseBackend(std::make_shared<engine::JniBackend>(std::move(options)));
        InstalledStandIn().reset();
        Framework::MyLog::Log("Java bridge: JVM");
        return;
    }
    if (!backend.empty() && backend != "standin") {
        Framework::MyLog::LogWarning("Unknown Java bridge " + backend + "; using the desktop stand-in");
    }
    KelmorStandInSettings settings = KelmorStandInSettings::FromBuildSettings();
    // Without a configured advertising id each data folder gets its own, so that every desktop
    // install has its own player identity.
    if (!Framework::BuildSettings::Instance().Has("sdk.standIn.gaid") && FlagValue(args, "--sdk-gaid").empty()) {
        settings.gaid = StandInDeviceId::LoadOrCreate(engine::Platform::PersistentDataPath());
    }
    settings.ApplyCommandLine(args);
    InstalledStandIn() = KelmorSdkStandIn::Install(std::move(settings));
    Framework::MyLog::Log("Java bridge: desktop stand-in of the SDK");
}

std::shared_ptr<KelmorSdkStandIn> SdkBridgeSetup::StandIn() {
    return InstalledStandIn().lock();
}
