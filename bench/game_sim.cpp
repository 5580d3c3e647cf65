/*
 * Times complete matches played through the whole game by GameSimulator. The game is launched
 * once, outside the timed loop, and each iteration plays one match in it, so start-up is not part
 * of the figure. Game time and frames are summed on the way and reported as means per match.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/driver/Driver.h"
#include "app/sim/GameSimulator.h"
#include "engine/Debug.h"

namespace {

/// Whole matches through the game headless, home screen to home screen, tapped by the machine
/// player on a jumping manual clock. Arg 0: the mode, arg 1: the player count.
void BM_GameSimMatch(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    // Benchmark arguments are plain integers, so the mode is cast to int at registration and back
    // here.
    const auto mode = static_cast<MatchMode>(state.range(0));
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("quadrace-bench-game-sim-" + std::to_string(state.range(0)));
    // Clears what an earlier run left, so that the launch starts without an old save.
    std::filesystem::remove_all(dir);
    GameSimOptions options;
    options.mode = mode;
    options.players = static_cast<int>(state.range(1));
    options.dataDir = dir;
    GameSimulator sim(options);
    if (!sim.Launch()) {
        state.SkipWithError(sim.LastError().c_str());
        return;
    }
    double gameSeconds = 0, frames = 0;
    long long matches = 0;
    for (auto _ : state) {
        const GameMatchReport report = sim.PlayMatch();
        // A failed match ends the run before it is added to the sums, so the means cover finished
        // matches only.
        if (!report.finished) {
            state.SkipWithError(report.error.c_str());
            break;
        }
        gameSeconds += report.gameSeconds;
        frames += static_cast<double>(report.frames);
        ++matches;
    }
    sim.Shutdown();
    std::filesystem::remove_all(dir);
    state.SetItemsProcessed(matches);
    // No means are given when the first match already failed, which would divide by zero.
    if (matches > 0) {
        state.counters["game_s_per_match"] = gameSeconds / matches;
        state.counters["frames_per_match"] = frames / matches;
    }
    // kIsRate makes the library divide the count by the elapsed time.
    state.counters["matches_per_s"] =
        benchmark::Counter(static_cast<double>(matches), benchmark::Counter::kIsRate);
    state.counters["peak_rss_MiB"] = static_cast<double>(Driver::PeakMemoryKiB()) / 1024.0;
}
BENCHMARK(BM_GameSimMatch)
    ->ArgNames({"mode", "players"})
    ->Args({static_cast<int>(MatchMode::Computer_Classic), 4})
    ->Args({static_cast<int>(MatchMode::Computer_Rush), 2})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
