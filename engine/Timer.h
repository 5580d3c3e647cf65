#pragma once

#include <functional>
#include <memory>

#include "engine/Job.h"
#include "engine/JobHandle.h"

namespace engine {

class Object;

/// A countdown run by the Scheduler, bound to an owner's lifetime. Copies of a Timer
/// refer to the same countdown.
class Timer {
  public:
    /// Called with the seconds elapsed in the current run.
    using UpdateCallback = std::function<void(float)>;

    Timer() = default;

    /// Starts a countdown of `duration` seconds (game time, or real time with `useRealTime`).
    /// `onUpdate` runs on every frame whose elapsed time crossed a multiple of
    /// `tickInterval` (every frame when it is 0) and on the frame the run ends, just
    /// before `onComplete`. A looped timer starts its next run at once, keeping the overshoot.
    static Timer Attach(const Object* owner, float duration, std::function<void()> onComplete,
                        UpdateCallback onUpdate = {}, bool isLooped = false, bool useRealTime = false,
                        float tickInterval = 0);

    /// Stops the countdown; no callback runs after this.
    void Cancel();
    void Pause();
    void Resume();

    /// True once the countdown ended, was cancelled or its owner destroyed (and for a Timer never started).
    bool IsDone() const;
    bool IsPaused() const;
    float GetDuration() const;
    float GetTimeElapsed() const;
    float GetTimeRemaining() const;

  private:
    struct State;
    static Job Run(std::shared_ptr<State> s);

    std::shared_ptr<State> _state;
    JobHandle _job;
};

}  // namespace engine
