#pragma once

namespace engine {

/// How long the frame loop waits between frames. While frames show new pictures, tweens run or a
/// job is due at once, frames follow at the target rate; while the screen is still, at the idle
/// rate, woken early for the next timed job (and, where the loop can wait for input, by input).
/// Game time is read from the clock at each frame, so waits, timers and jobs count the same game
/// time either way.
class FramePacer {
public:
    FramePacer(int framesPerSecond, int idleFramesPerSecond)
        : _framesPerSecond(framesPerSecond), _idleFramesPerSecond(idleFramesPerSecond) {}

    /// Real seconds from the start of the frame just run to the start of the next one, given whether
    /// that frame presented a new picture; 0 for no pacing (a target rate of 0 or less).
    double NextInterval(bool presented) const;
    /// When the next frame starts, in seconds on a steady clock: `interval` after the start the frame
    /// just run was due at, so frames keep to their slots and the rate holds on average; a frame
    /// that ran late is followed at once until the loop is back on its slots. More than
    /// kMaxLagFrames frames behind (a stall), the slots start afresh from `now` instead of racing
    /// to catch up.
    double NextStart(double due, double interval, double now) const;
    static constexpr double kMaxLagFrames = 2;

    /// True when the frame just run asks for the next one at the target rate.
    static bool Busy(bool presented);

    /// Seconds of one frame at the target rate (0 for none).
    double Period() const { return _framesPerSecond > 0 ? 1.0 / _framesPerSecond : 0; }
    int FramesPerSecond() const { return _framesPerSecond; }
    int IdleFramesPerSecond() const { return _idleFramesPerSecond; }

private:
    int _framesPerSecond;
    int _idleFramesPerSecond;
};

}  // namespace engine
