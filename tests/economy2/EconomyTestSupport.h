#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/LocalClock.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/TweenManager.h"
#include "player/DS_Android.h"
#include "player/DataStore.h"
#include "player/EncryptTool.h"
#include "player/LocalDeviceIdentity.h"
#include "player/PlayerSystem.h"
#include "shell/BuildSettings.h"
#include "shell/EventCenter.h"
#include "shell/RandomTools.h"

namespace economytest {

inline const std::vector<std::string>& RivalNames() {
    static const std::vector<std::string> names{"Ava", "Bo", "Cy", "Dee", "Eli"};
    return names;
}

/// Unix milliseconds of a local (UTC) date and time.
inline int64_t LocalMillis(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    engine::LocalDateTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return engine::ManualLocalClock(0, 0).FromLocal(t);
}

/// A fresh save folder, player record and event bus per test, a manual game clock, a pinned
/// local clock (Monday 2 March 2026, 12:00 UTC), a fixed name table and every log line captured.
class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        std::random_device rd;
        root = std::filesystem::temp_directory_path() /
               ("quadrace-economy2-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(root);
        Framework::BuildSettings::Instance().Load(std::filesystem::path(QUADRACE_SOURCE_DIR) / "assets" /
                                                  "settings" / "settings.dev.json");
        EncryptTool::Reset();
        DataStore::SetDataStore(std::make_unique<DS_Android>(root));
        localClock = std::make_shared<engine::ManualLocalClock>(LocalMillis(2026, 3, 2), 0);
        engine::SetLocalClock(localClock);
        engine::SceneManager::Instance().Reset();
        engine::Application::Instance().Reset();
        clock = std::make_shared<engine::ManualClock>(1.0 / 60.0);
        clock->SetMaxDeltaTime(1e9);
        engine::Clock::SetCurrent(clock);
        engine::Scheduler::Instance().Reset();
        engine::TweenManager::Instance().Reset();
        Framework::EventCenter::Reset();
        Framework::RandomTools::SetUserNameSource(
            {[] { return static_cast<int>(RivalNames().size()); },
             [](int i) { return RivalNames()[static_cast<size_t>(i)]; }});
        PlayerSystem::ResetInstance();
        PlayerSystem::Instance().SetDeviceIdentity(std::make_shared<LocalDeviceIdentity>("gaid-0004f2a9"));
        PlayerSystem::Instance().SetItemKindsSource(
            [] { return std::vector<ItemType>(std::begin(kAllItemTypes), std::end(kAllItemTypes)); });
        PlayerSystem::Instance().Init();
        hook = engine::Debug::AddThreadedHook([this](const std::string& text, const std::string&,
                                                     engine::LogSeverity) { logs.push_back(text); });
    }

    void TearDown() override {
        engine::Debug::RemoveHook(hook);
        engine::Scheduler::Instance().Reset();
        engine::TweenManager::Instance().Reset();
        engine::SceneManager::Instance().Reset();
        engine::Application::Instance().Reset();
        engine::Clock::SetCurrent(nullptr);
        PlayerSystem::ResetInstance();
        Framework::EventCenter::Reset();
        Framework::RandomTools::SetUserNameSource({});
        engine::SetLocalClock(nullptr);
        DataStore::SetDataStore(nullptr);
        EncryptTool::Reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        engine::Debug::SetEcho(true);
    }

    /// One application frame that lands at game time `t`.
    void FrameAt(double t) {
        clock->SetNextTime(t);
        engine::Application::Instance().Frame();
    }
    /// Frames of `step` seconds until game time `t`.
    void RunUntil(double t, double step = 1.0) {
        while (clock->GetTime() + 1e-9 < t) FrameAt(std::min(clock->GetTime() + step, t));
    }

    size_t CountLogs(std::string_view needle) const {
        return static_cast<size_t>(std::count_if(
            logs.begin(), logs.end(), [&](const std::string& l) { return l.find(needle) != l.npos; }));
    }
    std::vector<std::string> SaveDirFiles() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(root / "Saving", ec))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static ::PlayerData& Record() { return PlayerSystem::Instance().PlayerData(); }

    std::filesystem::path root;
    std::shared_ptr<engine::ManualLocalClock> localClock;
    std::shared_ptr<engine::ManualClock> clock;
    int hook = 0;
    std::vector<std::string> logs;
};

}  // namespace economytest
