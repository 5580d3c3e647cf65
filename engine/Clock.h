#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// Due times count as reached within this margin: frame deltas summed in floating
/// point land a hair short of a whole number of seconds.
inline constexpr double kTimeEpsilon = 1e-6;

/// Frame time: scaled game time and frame delta, plus unscaled real time.
/// The frame loop calls BeginFrame once at the start of every frame; everything
/// read during the frame sees the same values.
class Clock {
  public:
    virtual ~Clock() = default;

    /// The clock the frame loop, jobs and tweens read (a RealClock unless one was installed).
    static Clock& Current();
    /// Installs `clock` as the current clock; null restores a fresh real clock.
    static void SetCurrent(std::shared_ptr<Clock> clock);

    /// A process-wide frame number that only grows (across clock swaps too), so a
    /// service can tell whether it already ran something in this frame.
    static uint64_t FrameStamp();

    /// Starts the next frame: reads the elapsed real time and advances game time by it, scaled.
    void BeginFrame();

    /// Game seconds since the clock started: the sum of scaled frame deltas.
    double GetTime() const { return _time; }
    float GetDeltaTime() const { return static_cast<float>(_deltaTime); }
    /// Real seconds since the clock started, unaffected by the time scale and the delta cap.
    double GetRealTime() const { return _realTime; }
    float GetUnscaledDeltaTime() const { return static_cast<float>(_unscaledDeltaTime); }
    /// Frames begun on this clock.
    uint64_t GetFrameCount() const { return _frameCount; }

    float GetTimeScale() const { return _timeScale; }
    /// 0 freezes game time; a negative scale is refused.
    void SetTimeScale(float scale);

    /// The longest unscaled delta one frame may count, so a stall (a breakpoint, the
    /// app in the background) does not fast-forward every wait at once.
    double GetMaxDeltaTime() const { return _maxDeltaTime; }
    void SetMaxDeltaTime(double seconds);

  protected:
    /// Real seconds elapsed since the previous frame.
    virtual double ReadRealDelta() = 0;

  private:
    double _time = 0;
    double _realTime = 0;
    double _deltaTime = 0;
    double _unscaledDeltaTime = 0;
    double _maxDeltaTime = 1.0 / 3.0;
    float _timeScale = 1;
    uint64_t _frameCount = 0;
};

/// The system's monotonic clock.
class RealClock final : public Clock {
  public:
    RealClock();

  protected:
    double ReadRealDelta() override;

  private:
    int64_t _lastNanos;
};

/// A clock that only moves when told: each frame advances by a fixed step unless a
/// jump was asked for. Tests use it to run seconds of game time in microseconds.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(double step = 1.0 / 60.0);

    double GetStep() const { return _step; }
    void SetStep(double seconds);
    /// Makes the next frame's real delta `seconds` instead of the step.
    void SetNextDelta(double seconds);
    /// Makes the next frame land at game time `gameTime` (no move if it has passed or
    /// game time is frozen).
    void SetNextTime(double gameTime);
    /// Begins one frame of the step.
    void StepFrame() { BeginFrame(); }
    /// Begins one frame that lasts `seconds` of real time.
    void StepFrame(double seconds);
    /// Begins one frame that lands at game time `gameTime`.
    void JumpTo(double gameTime);

  protected:
    double ReadRealDelta() override;

  private:
    double _step;
    double _nextDelta = -1;  // negative: use the step
};

}  // namespace engine
