// The Java bridge's cost: starting the JVM, and one static call through each backend.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Debug.h"
#include "engine/bridge/DesktopJavaBackend.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/JavaClass.h"
#include "engine/bridge/JniBackend.h"
#include "sdk/KelmorAndroid.h"
#include "sdk/SDKConst.h"
#include "sdk/SdkBridgeSetup.h"
#include "sdk/standin/KelmorSdkStandIn.h"
#include "shell/BuildSettings.h"

namespace {

// One backend object shared by the JNI benchmarks of the process. Making it does not start the
// JVM: each of them calls Start() first, so one picked alone by a filter does not depend on
// BM_JvmStart.
std::shared_ptr<engine::JniBackend> Jvm() {
    static auto jvm =
        std::make_shared<engine::JniBackend>(engine::JniOptions{SdkBridgeSetup::DefaultClassPath(), {}});
    return jvm;
}

void LoadSettings() {
    engine::Debug::SetEcho(false);
    Framework::BuildSettings::Instance().Load(QUADRACE_SOURCE_DIR "/assets/settings/settings.dev.json");
}

// Runs first: a process has one JVM, so only the first start is a real one.
void BM_JvmStart(benchmark::State& state) {
    LoadSettings();
    for (auto _ : state) {
        auto began = std::chrono::steady_clock::now();
        if (!Jvm()->Start()) {
            state.SkipWithError("no JVM (is the Java stand-in built?)");
            return;
        }
        // The time is reported by hand because the benchmark is registered with UseManualTime.
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    }
    // The backend's own figure for the start, shown beside the time measured around the Start()
    // call.
    state.counters["create_ms"] = Jvm()->StartSeconds() * 1000;
}
// A single iteration, since a second one would time Start() on a JVM that is already running.
BENCHMARK(BM_JvmStart)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same JDK method on both backends: String.valueOf(int).
void BM_DesktopCall(benchmark::State& state) {
    auto backend = std::make_shared<engine::DesktopJavaBackend>();
    // The signature names the overload that takes an int and returns a String. The handler stands
    // in for it in C++, so this benchmark needs no JVM.
    backend->DefineStatic("java.lang.String", "valueOf", "(I)Ljava/lang/String;",
                          [](std::span<const engine::JavaValue> a) -> engine::JavaValue {
                              return std::to_string(std::get<int32_t>(a[0]));
                          });
    engine::JavaClass string("java.lang.String", backend);
    int32_t i = 0;
    // The argument changes with each call, and DoNotOptimize keeps the result in use. BM_JniCall
    // runs the same line, so the two differ only in the backend.
    for (auto _ : state) benchmark::DoNotOptimize(string.CallStatic<std::string>("valueOf", ++i));
}
BENCHMARK(BM_DesktopCall);

void BM_JniCall(benchmark::State& state) {
    if (!Jvm()->Start()) {
        state.SkipWithError("no JVM");
        return;
    }
    engine::JavaClass string("java.lang.String", Jvm());
    int32_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(string.CallStatic<std::string>("valueOf", ++i));
}
BENCHMARK(BM_JniCall);

// A call the game makes on every advert request, through the SDK bridge.
void BM_SdkCallDesktopStandIn(benchmark::State& state) {
    LoadSettings();
    auto standIn = KelmorSdkStandIn::Install(KelmorStandInSettings{});
    standIn->SetRecording(false);
    KelmorAndroid::ResetInstance();
    KelmorAndroid& sdk = KelmorAndroid::Instance();
    for (auto _ : state) benchmark::DoNotOptimize(sdk.isNotOrganicUser());
}
BENCHMARK(BM_SdkCallDesktopStandIn);

void BM_SdkCallJni(benchmark::State& state) {
    LoadSettings();
    if (!Jvm()->Start()) {
        state.SkipWithError("no JVM");
        return;
    }
    // The backend is switched before the instance is dropped and fetched again, so that the new
    // one is made with the JVM in place.
    engine::JavaBridge::UseBackend(Jvm());
    KelmorAndroid::ResetInstance();
    KelmorAndroid& sdk = KelmorAndroid::Instance();
    sdk.FacadeClass().CallStatic("setRecording", false);
    for (auto _ : state) benchmark::DoNotOptimize(sdk.isNotOrganicUser());
    // The JVM outlives this benchmark, so the recording switched off for the timed calls is turned
    // on again.
    sdk.FacadeClass().CallStatic("setRecording", true);
}
BENCHMARK(BM_SdkCallJni);

}  // namespace
