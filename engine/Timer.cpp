/*
 * Runs each countdown as a scheduler job that adds up clock differences frame by frame. Attach
 * checks the arguments, fills a state shared by the coroutine and every copy of the Timer, and
 * starts Run, which suspends at once and does its first measuring on a later frame. Pause, Resume
 * and Cancel only set flags in that state, with Cancel also stopping the job, and Run reads them
 * as it goes.
 */
#include "engine/Timer.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Job.h"
#include "engine/Object.h"
#include "engine/Scheduler.h"

namespace engine {

struct Timer::State {
    double duration = 0;
    double tickInterval = 0;
    double elapsed = 0;
    double lastTime = 0;
    bool isLooped = false;
    bool useRealTime = false;
    bool paused = false;
    bool cancelled = false;
    bool done = false;
    std::shared_ptr<ObjectLife> life;  // the owner's; null when unowned
    std::function<void()> onComplete;
    UpdateCallback onUpdate;

    double Now() const {
        const Clock& clock = Clock::Current();
        return useRealTime ? clock.GetRealTime() : clock.GetTime();
    }
    /// Cancelled, or the owner went away inside a callback.
    bool Stopped() const { return cancelled || (life && !life->alive); }
    // Counts whole intervals reached: at 1.2 with an interval of 0.5 it gives 2. It divides by the
    // interval, so callers must rule out 0 first.
    long Ticks(double at) const { return static_cast<long>(std::floor((at + kTimeEpsilon) / tickInterval)); }
};

Job Timer::Run(std::shared_ptr<State> s) {
    for (;;) {
        co_await NextFrame();
        double now = s->Now();
        double step = now - s->lastTime;
        // Updated before the pause check, so paused time is dropped rather than added in one jump
        // on resuming.
        s->lastTime = now;
        if (s->paused) continue;

        double before = s->elapsed;
        s->elapsed += step;
        bool ends = s->elapsed + kTimeEpsilon >= s->duration;
        // A step from 0.9 to 1.1 with interval 0.5 goes from 1 tick to 2 and calls onUpdate.
        // Crossing several multiples in one step still gives one call.
        bool ticked = ends || s->tickInterval <= 0 || s->Ticks(s->elapsed) > s->Ticks(before);
        if (ticked && s->onUpdate) {
            s->onUpdate(static_cast<float>(std::min(s->elapsed, s->duration)));
            // The callback may have cancelled the timer or destroyed its owner; without this check
            // onComplete would still run.
            if (s->Stopped()) co_return;
        }
        if (!ends) continue;

        if (s->isLooped) {
            // With duration 2 and elapsed 5 the next run starts at 1, and onComplete is called
            // once for that step.
            s->elapsed = s->duration > 0 ? std::fmod(s->elapsed - s->duration, s->duration) : 0;
        } else {
            // Set before the callback, so IsDone is already true inside onComplete.
            s->done = true;
        }
        if (s->onComplete) {
            // A copy: the callback may cancel the timer and so release the state's callbacks.
            std::function<void()> onComplete = s->onComplete;
            onComplete();
        }
        if (s->done || s->Stopped()) co_return;
    }
}

Timer Timer::Attach(const Object* owner, float duration, std::function<void()> onComplete,
                    UpdateCallback onUpdate, bool isLooped, bool useRealTime, float tickInterval) {
    Timer timer;
    timer._state = std::make_shared<State>();
    State& s = *timer._state;
    // Written as a negation so that NaN is caught as well as negative values.
    if (!(duration >= 0)) {
        Debug::LogWarning("Timer: negative duration counts as 0");
        duration = 0;
    }
    if (isLooped && duration <= 0) {
        Debug::LogWarning("Timer: a looped timer needs a positive duration; it runs once");
        isLooped = false;
    }
    s.duration = duration;
    s.tickInterval = tickInterval > 0 ? tickInterval : 0;
    s.isLooped = isLooped;
    s.useRealTime = useRealTime;
    s.onComplete = std::move(onComplete);
    s.onUpdate = std::move(onUpdate);
    s.lastTime = s.Now();
    if (owner) s.life = owner->Life();
    timer._job = Scheduler::Instance().StartJob(owner, Run(timer._state), JobBinding::OwnerLifetime);
    // The scheduler refuses an owner that is already destroyed; marking the state makes IsDone
    // true at once.
    if (!timer._job.IsRunning()) s.cancelled = true;
    return timer;
}

void Timer::Cancel() {
    if (!_state) return;
    // Inside one of the timer's own callbacks Stop can only request the end, so this flag is what
    // makes Run leave before calling anything else.
    _state->cancelled = true;
    _job.Stop();
}

void Timer::Pause() {
    if (_state) _state->paused = true;
}

void Timer::Resume() {
    if (_state) _state->paused = false;
}

bool Timer::IsDone() const {
    return !_state || _state->done || _state->cancelled || !_job.IsRunning();
}
bool Timer::IsPaused() const {
    return _state && _state->paused;
}
float Timer::GetDuration() const {
    return _state ? static_cast<float>(_state->duration) : 0;
}
float Timer::GetTimeElapsed() const {
    // Elapsed time can overshoot on the last frame; the clamp also keeps the remaining time from
    // going below 0.
    return _state ? static_cast<float>(std::min(_state->elapsed, _state->duration)) : 0;
}
float Timer::GetTimeRemaining() const {
    return _state ? GetDuration() - GetTimeElapsed() : 0;
}

}  // namespace engine
