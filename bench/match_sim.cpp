/*
 * Times matches played by the rules alone through MatchRunner, with no game around them. The
 * benchmarks differ only in the mode and the number of players they pass to one shared loop.
 */
#include <benchmark/benchmark.h>

#include "engine/Random.h"
#include "match/rules/MatchRunner.h"

namespace {

void RunMatches(benchmark::State& state, MatchMode mode, int players) {
    // Seeded anew on each call, so every benchmark run begins with the same random sequence and
    // results can be compared between builds.
    engine::Random random(42);
    MatchRunner runner(random);
    const MatchSetup setup = MatchSetup::ForMode(mode, players, 0);
    int64_t inputs = 0;
    for (auto _ : state) {
        const MatchRecord r = runner.Play(setup);
        inputs += r.inputs;
        // Keeps the result in use, so the compiler cannot drop work whose outcome nobody reads.
        benchmark::DoNotOptimize(r.result.rank);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["matches/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Mean length of a match, which helps to tell longer matches from slower code when matches/s
    // changes.
    state.counters["inputs/match"] = static_cast<double>(inputs) / static_cast<double>(state.iterations());
}

// The figure to watch: four-seat classic matches against the computer, on one core.
void BM_ComputerClassic4(benchmark::State& state) {
    RunMatches(state, MatchMode::Computer_Classic, 4);
}
void BM_ComputerRush4(benchmark::State& state) {
    RunMatches(state, MatchMode::Computer_Rush, 4);
}
void BM_OnlineClassic4(benchmark::State& state) {
    RunMatches(state, MatchMode::Online_Classic, 4);
}
void BM_OnlineQuick2(benchmark::State& state) {
    RunMatches(state, MatchMode::Online_Quick, 2);
}

BENCHMARK(BM_ComputerClassic4);
BENCHMARK(BM_ComputerRush4);
BENCHMARK(BM_OnlineClassic4);
BENCHMARK(BM_OnlineQuick2);

}  // namespace
