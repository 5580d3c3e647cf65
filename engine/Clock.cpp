#include "engine/Clock.h"

#include <chrono>
#include <limits>
#include <string>

#include "engine/Debug.h"
#include "engine/TimeGroup.h"

namespace engine {
namespace {

std::shared_ptr<Clock>& CurrentSlot() {
    static std::shared_ptr<Clock> current;
    return current;
}

uint64_t& FrameStampCounter() {
    static uint64_t stamp = 0;
    return stamp;
}

int64_t SteadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

Clock& Clock::Current() {
    std::shared_ptr<Clock>& slot = CurrentSlot();
    if (!slot) slot = std::make_shared<RealClock>();
    return *slot;
}

void Clock::SetCurrent(std::shared_ptr<Clock> clock) {
    CurrentSlot() = clock ? std::move(clock) : std::make_shared<RealClock>();
}

uint64_t Clock::FrameStamp() {
    return FrameStampCounter();
}

void Clock::BeginFrame() {
    double real = ReadRealDelta();
    if (!(real >= 0)) real = 0;
    _realTime += real;
    _unscaledDeltaTime = real < _maxDeltaTime ? real : _maxDeltaTime;
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _time += _deltaTime;
    ++_frameCount;
    ++FrameStampCounter();
    if (CurrentSlot().get() == this) TimeGroup::BeginFrameAll(_deltaTime);
}

void Clock::SetTimeScale(float scale) {
    if (!(scale >= 0)) {
        Debug::LogWarning("Clock: time scale " + std::to_string(scale) + " refused");
        return;
    }
    _timeScale = scale;
}

void Clock::SetMaxDeltaTime(double seconds) {
    if (!(seconds > 0)) {
        Debug::LogWarning("Clock: max delta " + std::to_string(seconds) + " refused");
        return;
    }
    _maxDeltaTime = seconds;
}

// Taking the reading here makes the first frame count from construction.
RealClock::RealClock() : _lastNanos(SteadyNanos()) {}

double RealClock::ReadRealDelta() {
    int64_t now = SteadyNanos();
    double delta = static_cast<double>(now - _lastNanos) * 1e-9;
    _lastNanos = now;
    return delta;
}

ManualClock::ManualClock(double step) : _step(step > 0 ? step : 1.0 / 60.0) {
    // Lifts the cap, so a jump of many seconds lands within one frame.
    SetMaxDeltaTime(std::numeric_limits<double>::infinity());
}

void ManualClock::SetStep(double seconds) {
    if (!(seconds >= 0)) {
        Debug::LogWarning("ManualClock: step " + std::to_string(seconds) + " refused");
        return;
    }
    _step = seconds;
}

void ManualClock::SetNextDelta(double seconds) {
    _nextDelta = seconds > 0 ? seconds : 0;
}

void ManualClock::SetNextTime(double gameTime) {
    double ahead = gameTime - GetTime();
    // BeginFrame multiplies by the scale, so the distance is divided by it first: from 2 to 5 at
    // scale 0.5 takes a delta of 6.
    SetNextDelta(ahead > 0 && GetTimeScale() > 0 ? ahead / GetTimeScale() : 0);
}

void ManualClock::StepFrame(double seconds) {
    SetNextDelta(seconds);
    BeginFrame();
}

void ManualClock::JumpTo(double gameTime) {
    SetNextTime(gameTime);
    BeginFrame();
}

double ManualClock::ReadRealDelta() {
    double delta = _nextDelta >= 0 ? _nextDelta : _step;
    // A requested delta serves one frame only. Zero counts as a request, which is why the unset
    // mark is negative.
    _nextDelta = -1;
    return delta;
}

}  // namespace engine
