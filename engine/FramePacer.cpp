#include "engine/FramePacer.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Scheduler.h"
#include "engine/TweenManager.h"

namespace engine {

bool FramePacer::Busy(bool presented) {
    if (presented || TweenManager::Instance().ActiveCount() > 0) return true;
    // Jobs that wait for the next frame or a condition are due at once.
    const std::optional<double> due = Scheduler::Instance().NextDueTime();
    return due && *due <= Clock::Current().GetTime() + kTimeEpsilon;
}

double FramePacer::NextInterval(bool presented) const {
    if (_framesPerSecond <= 0) return 0;
    const double period = 1.0 / _framesPerSecond;
    if (Busy(presented) || _idleFramesPerSecond <= 0 || _idleFramesPerSecond >= _framesPerSecond) return period;
    double interval = 1.0 / _idleFramesPerSecond;
    const Clock& clock = Clock::Current();
    if (const std::optional<double> due = Scheduler::Instance().NextDueTime(); due && clock.GetTimeScale() > 0) {
        // Game seconds ahead, in real seconds.
        interval = std::min(interval, (*due - clock.GetTime()) / clock.GetTimeScale());
    }
    return std::max(interval, period);
}

double FramePacer::NextStart(double due, double interval, double now) const {
    const double next = due + interval;
    return now - next > kMaxLagFrames * Period() ? now : next;
}

}  // namespace engine
