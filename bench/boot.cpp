#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/driver/Driver.h"
#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "boot/GameEnter.h"

namespace {

bool BootDone() {
    const GameEnter* boot = GameEnter::TryGetInstance();
    return boot && boot->IsGameEnterDone();
}

std::filesystem::path BenchFolder(const std::string& name) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("quadrace-bench-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

/// Launch to the end of start-up, the loading screen's one-second wait aside: the loading scene holds
/// the boot object, so start-up runs while the bar fills. Arg 0: a first launch (a new player record);
/// arg 1: a later launch that reads the save.
void BM_LaunchToGameEnterDone(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    const bool returning = state.range(0) == 1;
    const std::filesystem::path dir = BenchFolder(returning ? "returning" : "first");
    DriverOptions options;
    options.dataDir = dir;
    if (returning) {
        Driver seed;
        seed.Launch(options);
        seed.RunUntil(BootDone, 5);
    }
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!returning) {
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
        }
        Driver driver;
        state.ResumeTiming();
        driver.Launch(options);
        const double start = driver.GameTime();
        if (!driver.RunUntil(BootDone, 5)) state.SkipWithError("start-up did not finish");
        frames = (driver.GameTime() - start) / options.frameSeconds;
        state.PauseTiming();
        driver.Shutdown();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["peak_rss_MiB"] = static_cast<double>(Driver::PeakMemoryKiB()) / 1024.0;
}
BENCHMARK(BM_LaunchToGameEnterDone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// One frame of the home screen: input, update, jobs, tweens and, with arg 1, the draw of the whole
/// screen in the off-screen backend (540 x 960 pixels).
void BM_HomeFrame(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    DriverOptions options;
    options.dataDir = BenchFolder("home");
    options.drawEveryFrame = state.range(0) == 1;
    Driver driver;
    driver.Launch(options);
    driver.RunUntil([] { return BootDone() && engine::SceneManager::Instance().GetActiveSceneIndex() == 1; },
                    5);
    driver.Wait(1);
    for (auto _ : state) driver.Frame();
    state.counters["peak_rss_MiB"] = static_cast<double>(Driver::PeakMemoryKiB()) / 1024.0;
    driver.Shutdown();
}
BENCHMARK(BM_HomeFrame)->ArgName("draw")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
