#include "engine/Application.h"

#include <chrono>
#include <thread>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/FramePacer.h"
#include "engine/Preferences.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/TweenManager.h"

namespace engine {

Application& Application::Instance() {
    // Never destroyed, like the scene manager it drives.
    static Application* instance = new Application();
    return *instance;
}

Application::Application()
    : _input(std::make_shared<NullInputSource>()), _drawer(std::make_shared<NullFrameDrawer>()) {}

void Application::SetInputSource(std::shared_ptr<IInputSource> input) {
    _input = input ? std::move(input) : std::make_shared<NullInputSource>();
}

void Application::SetFrameDrawer(std::shared_ptr<IFrameDrawer> drawer) {
    _drawer = drawer ? std::move(drawer) : std::make_shared<NullFrameDrawer>();
}

void Application::Frame() {
    if (_quitDone || _inFrame) return;
    SceneManager& scenes = SceneManager::Instance();
    _inFrame = true;
    scenes.SetInFrame(true);

    // One clock step before anything runs, so every step below reads this frame's time.
    Clock::Current().BeginFrame();
    // Input first, so this frame's touches are handled before anything reacts to them.
    _input->Poll();
    // Start for components that are new since the last frame, then Update.
    scenes.RunUpdate();
    // Jobs and delayed actions resume after Update, as the game's waits expect.
    Scheduler::Instance().Tick();
    // Tweens after the jobs, so a tween a job starts this frame is advanced in the same frame.
    TweenManager::Instance().Tick();
    // Destroys and a scene change wait until here, so nothing is freed while a callback above
    // may still hold it.
    scenes.EndOfFrame();
    // Draw what the frame left.
    _drawer->Draw(scenes.GetLoadedRoots());

    scenes.SetInFrame(false);
    _inFrame = false;
    ++_frameCount;
    if (_quitRequested) FinishQuit();
}

void Application::RunFrames(int count) {
    for (int i = 0; i < count && !_quitDone; ++i) Frame();
}

void Application::Run(const std::function<bool()>& afterFrame) {
    using Steady = std::chrono::steady_clock;
    const auto start = Steady::now();
    auto next = start;
    while (!_quitDone) {
        Frame();
        if (afterFrame && !afterFrame()) break;
        const FramePacer pacer(_targetFrameRate, _idleFrameRate);
        const double interval = pacer.NextInterval(_drawer->LastFramePresented());
        if (interval <= 0) continue;
        auto now = Steady::now();
        const auto seconds = [&](Steady::time_point t) {
            return std::chrono::duration<double>(t - start).count();
        };
        next = start + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(
                           pacer.NextStart(seconds(next), interval, seconds(now))));
        // Input ends only an idle wait early, so a busy loop keeps its rate while the pointer moves.
        if (_waiter && interval > pacer.Period() && next > now) {
            _waiter(std::chrono::duration<double>(next - now).count());
            // Woken early (by input): the next frame starts now.
            now = Steady::now();
            if (now < next) next = now;
        } else {
            std::this_thread::sleep_until(next);
        }
    }
}

int64_t Application::RunHeadless(int64_t maxFrames) {
    int64_t ran = 0;
    while (!_quitDone && ran < maxFrames) {
        Frame();
        ++ran;
    }
    return ran;
}

void Application::SendFocus(bool hasFocus) {
    for (const Ref<Component>& c : SceneManager::Instance().GetLiveComponents()) {
        if (c && c->IsActiveAndEnabled()) c->OnApplicationFocus(hasFocus);
    }
    // Losing focus is often the last word a mobile app hears before it is killed.
    if (!hasFocus && Preferences::HasInstance()) Preferences::Instance().Save();
}

void Application::SendPause(bool paused) {
    for (const Ref<Component>& c : SceneManager::Instance().GetLiveComponents()) {
        if (c && c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
    }
    // A paused mobile app may be killed without another word.
    if (paused && Preferences::HasInstance()) Preferences::Instance().Save();
}

void Application::Quit() {
    if (_quitRequested) return;
    _quitRequested = true;
    if (!_inFrame) FinishQuit();
}

void Application::FinishQuit() {
    if (_quitDone) return;
    for (const Ref<Component>& c : SceneManager::Instance().GetLiveComponents()) {
        if (c && c->IsActiveAndEnabled()) c->OnApplicationQuit();
    }
    if (Preferences::HasInstance()) Preferences::Instance().Save();
    _quitDone = true;
    SceneManager::Instance().DestroyAll();
}

void Application::Reset() {
    _input = std::make_shared<NullInputSource>();
    _drawer = std::make_shared<NullFrameDrawer>();
    _frameCount = 0;
    _quitRequested = false;
    _quitDone = false;
    _targetFrameRate = -1;
    _idleFrameRate = kDefaultIdleFrameRate;
    _waiter = nullptr;
    _sleepTimeout = kSystemSleepSetting;
    _multiTouchEnabled = true;
    _backHandler = nullptr;
}

void Application::SendBack() {
    if (_backHandler && !_quitRequested) _backHandler();
}

}  // namespace engine
