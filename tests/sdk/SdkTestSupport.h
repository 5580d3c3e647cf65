#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/LocalClock.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/bridge/JavaBridge.h"
#include "sdk/KelmorAndroid.h"
#include "sdk/SDKManager.h"
#include "sdk/standin/KelmorSdkStandIn.h"
#include "shell/BuildSettings.h"

/// A game world with the desktop stand-in of the SDK: manual game and wall clocks, a 1080 x 1920
/// screen, fresh SDK singletons, and the toasts collected instead of shown.
class SdkWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        Framework::BuildSettings::Instance().Load(QUADRACE_SOURCE_DIR "/assets/settings/settings.dev.json");
        engine::SceneManager::Instance().Reset();
        engine::Scheduler::Instance().Reset();
        engine::Application::Instance().Reset();
        engine::JavaBridge::Messages().Clear();
        gameClock = std::make_shared<engine::ManualClock>(1.0 / 60.0);
        engine::Clock::SetCurrent(gameClock);
        wallClock = std::make_shared<engine::ManualLocalClock>(100'000, 0);
        engine::SetLocalClock(wallClock);
        engine::Platform::Reset();
        engine::Platform::SetScreenSize(1080, 1920);
        engine::Platform::SetApplicationInfo("com.quadrace.game", "1.4.2");
        KelmorAndroid::ResetInstance();
        SDKManager::ResetInstance();
        Install(Settings());
    }

    void TearDown() override {
        KelmorAndroid::ResetInstance();
        SDKManager::ResetInstance();
        engine::SceneManager::Instance().Reset();
        engine::Scheduler::Instance().Reset();
        engine::JavaBridge::Messages().Clear();
        engine::JavaBridge::UseBackend(nullptr);
        engine::Clock::SetCurrent(nullptr);
        engine::SetLocalClock(engine::MakeSystemLocalClock());
        engine::Platform::Reset();
        engine::Debug::SetEcho(true);
    }

    /// Organic attribution, every advert filled, closable after 5 s and closed by itself.
    static KelmorStandInSettings Settings() {
        KelmorStandInSettings s;
        s.campaign = false;
        s.fillRate = 1;
        s.treasure = "INT";
        s.lucky = "RV";
        s.intCd = 30;
        s.advertSeconds = 5;
        s.autoClose = true;
        return s;
    }

    /// A new stand-in with `settings` as the bridge's backend, and fresh SDK singletons over it.
    void Install(KelmorStandInSettings settings) {
        KelmorAndroid::ResetInstance();
        SDKManager::ResetInstance();
        // The old receivers would otherwise take the new singleton's messages.
        engine::SceneManager::Instance().Reset();
        standIn = KelmorSdkStandIn::Install(std::move(settings));
        SDKManager::Instance().SetToast([this](const std::string& text) { toasts.push_back(text); });
    }

    /// Starts the SDK as start-up does, then forgets the calls that made.
    void StartSdk() {
        SDKManager::Instance().Init();
        standIn->ClearCalls();
    }

    void Frames(int count) { engine::Application::Instance().RunFrames(count); }
    void RunSeconds(double seconds) { Frames(static_cast<int>(seconds * 60) + 2); }
    void SetWallSeconds(int64_t seconds) { wallClock->SetNow(seconds * 1000); }

    std::shared_ptr<engine::ManualClock> gameClock;
    std::shared_ptr<engine::ManualLocalClock> wallClock;
    std::shared_ptr<KelmorSdkStandIn> standIn;
    std::vector<std::string> toasts;
};
