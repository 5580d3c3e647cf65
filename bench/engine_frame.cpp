/*
 * Measures the scheduler and the tween manager under load, without a scene or drawing. The
 * benchmark fills both singletons with endless work, then steps a manual clock by a sixtieth of a
 * second per iteration and ticks them. Both are emptied at the end, because the work points into
 * the function's local variables.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Clock.h"
#include "engine/Job.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"

namespace {

// Never finishes by itself, so the counter behind resumes must stay alive until the scheduler is
// reset.
engine::Job Waiter(double period, long* resumes) {
    for (;;) {
        co_await engine::Wait(period);
        ++*resumes;
    }
}

/// One frame of the engine's time-driven work: 10,000 endless tweens and 10,000 jobs
/// that each wait 0.1 to 3 s at a time (about 1 in 90 resumes per frame).
void BM_EngineFrame(benchmark::State& state) {
    const int tweens = static_cast<int>(state.range(0));
    const int jobs = static_cast<int>(state.range(1));
    auto clock = std::make_shared<engine::ManualClock>(1.0 / 60.0);
    engine::Clock::SetCurrent(clock);
    engine::Scheduler& scheduler = engine::Scheduler::Instance();
    engine::TweenManager& tweenManager = engine::TweenManager::Instance();
    engine::Random random(7);

    std::vector<float> values(static_cast<size_t>(tweens));
    for (int i = 0; i < tweens; ++i) {
        // The tweens keep this pointer, which stays valid because the vector has its full size
        // from the start and never grows.
        float* v = &values[static_cast<size_t>(i)];
        engine::Tween::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 100, random.Range(0.5f, 3.0f))
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    long resumes = 0;
    for (int i = 0; i < jobs; ++i) scheduler.StartJob(nullptr, Waiter(random.Range(0.1f, 3.0f), &resumes));

    for (auto _ : state) {
        // The clock moves first, so that both ticks see the new frame's time.
        clock->StepFrame();
        scheduler.Tick();
        tweenManager.Tick();
    }
    benchmark::DoNotOptimize(values.data());
    state.counters["resumes/frame"] = static_cast<double>(resumes) / static_cast<double>(state.iterations());

    scheduler.Reset();
    tweenManager.Reset();
    engine::Clock::SetCurrent(nullptr);
}

}  // namespace

// Both loads together, then tweens alone and jobs alone, to show which side a change in cost comes
// from.
BENCHMARK(BM_EngineFrame)
    ->Args({10000, 10000})
    ->Args({10000, 0})
    ->Args({0, 10000})
    ->Unit(benchmark::kMicrosecond);
