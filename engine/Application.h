#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <memory>

#include "engine/FrameHooks.h"

namespace engine {

/// The frame loop and the application-wide settings and events. Main thread only.
class Application {
  public:
    /// Screen sleep time-outs: never dim, or leave it to the device's setting.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleepSetting = -2;
    static constexpr int kDefaultIdleFrameRate = 10;

    static Application& Instance();

    void SetInputSource(std::shared_ptr<IInputSource> input);
    void SetFrameDrawer(std::shared_ptr<IFrameDrawer> drawer);

    /// One frame; the order of its steps is written out in the definition.
    void Frame();
    /// `count` frames back to back (stops early once the application has quit).
    void RunFrames(int count);
    /// Frames until Quit, paced in real time by a FramePacer of the target and idle frame rates
    /// (unpaced when the target is 0 or less). Between frames it waits through the frame waiter.
    /// `afterFrame` runs after every frame; a false from it ends the loop.
    void Run(const std::function<bool()>& afterFrame = {});
    /// How the loop waits between frames: for up to `seconds`, returning early when input arrives.
    /// Nothing restores a plain sleep.
    void SetFrameWaiter(std::function<void(double seconds)> waiter) { _waiter = std::move(waiter); }
    /// Frames until Quit or `maxFrames`, unpaced; returns the number of frames run.
    int64_t RunHeadless(int64_t maxFrames);
    int64_t FrameCount() const { return _frameCount; }

    /// Delivers OnApplicationFocus to every live component; losing focus also saves the preferences.
    void SendFocus(bool hasFocus);
    /// Delivers OnApplicationPause to every live component; a pause also saves the preferences.
    void SendPause(bool paused);
    /// The back key (Escape on a desktop, the back button of a phone): runs the handler the game
    /// set, if any.
    void SendBack();
    void SetBackHandler(std::function<void()> handler) { _backHandler = std::move(handler); }
    /// Ends the run: OnApplicationQuit to every live component, preferences saved, then every
    /// object destroyed. Asked for during a frame, it happens when that frame has finished.
    void Quit();
    /// True once Quit was asked for.
    bool IsQuitting() const { return _quitRequested; }
    bool HasQuit() const { return _quitDone; }

    int GetTargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
    /// The rate of the loop while the screen is still and nothing runs (see FramePacer).
    int GetIdleFrameRate() const { return _idleFrameRate; }
    void SetIdleFrameRate(int framesPerSecond) { _idleFrameRate = framesPerSecond; }
    int GetSleepTimeout() const { return _sleepTimeout; }
    void SetSleepTimeout(int timeout) { _sleepTimeout = timeout; }
    bool IsMultiTouchEnabled() const { return _multiTouchEnabled; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouchEnabled = enabled; }

    /// Back to a fresh application: settings, hooks, counters and quit state (tests).
    void Reset();

  private:
    Application();
    void FinishQuit();

    std::shared_ptr<IInputSource> _input;
    std::shared_ptr<IFrameDrawer> _drawer;
    int64_t _frameCount = 0;
    bool _inFrame = false;
    bool _quitRequested = false;
    bool _quitDone = false;
    int _targetFrameRate = -1;
    int _idleFrameRate = kDefaultIdleFrameRate;
    std::function<void(double)> _waiter;
    int _sleepTimeout = kSystemSleepSetting;
    bool _multiTouchEnabled = true;
    std::function<void()> _backHandler;
};

}  // namespace engine
