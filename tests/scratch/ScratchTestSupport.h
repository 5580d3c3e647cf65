#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "config/ScratchCardDefine.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/TweenManager.h"
#include "player/DS_Android.h"
#include "player/DataStore.h"
#include "player/EncryptTool.h"
#include "shell/BuildSettings.h"

namespace scratchtest {

/// A card table of three looks.
inline std::vector<VekConfig::ScratchCardDefine> CardTable() {
    std::vector<VekConfig::ScratchCardDefine> table(3);
    for (int i = 0; i < 3; ++i) {
        table[static_cast<size_t>(i)].CardID = 101 + i;
        table[static_cast<size_t>(i)].CardForm = i;
    }
    return table;
}

/// A fresh save folder, a manual game clock with no jobs left over, and every log line captured.
class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        std::random_device rd;
        root = std::filesystem::temp_directory_path() /
               ("quadrace-scratch-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(root);
        Framework::BuildSettings::Instance().Load(std::filesystem::path(QUADRACE_SOURCE_DIR) / "assets" /
                                                  "settings" / "settings.dev.json");
        EncryptTool::Reset();
        DataStore::SetDataStore(std::make_unique<DS_Android>(root));
        engine::SceneManager::Instance().Reset();
        engine::Application::Instance().Reset();
        clock = std::make_shared<engine::ManualClock>(1.0 / 60.0);
        clock->SetMaxDeltaTime(1e9);
        engine::Clock::SetCurrent(clock);
        engine::Scheduler::Instance().Reset();
        engine::TweenManager::Instance().Reset();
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
        DataStore::SetDataStore(nullptr);
        EncryptTool::Reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        engine::Debug::SetEcho(true);
    }

    void FrameAt(double t) {
        clock->SetNextTime(t);
        engine::Application::Instance().Frame();
    }
    /// Frames of `step` seconds until game time `t`.
    void RunUntil(double t, double step = 1.0) {
        while (clock->GetTime() + 1e-9 < t) FrameAt(std::min(clock->GetTime() + step, t));
    }
    double Now() const { return clock->GetTime(); }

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

    std::filesystem::path root;
    std::shared_ptr<engine::ManualClock> clock;
    int hook = 0;
    std::vector<std::string> logs;
};

}  // namespace scratchtest
