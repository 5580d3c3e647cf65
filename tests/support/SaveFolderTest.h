#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Platform.h"
#include "player/DS_Android.h"
#include "player/DataStore.h"
#include "player/EncryptTool.h"
#include "shell/BuildSettings.h"
#include "boot/GameEnter.h"
#include "shell/LogSystem.h"
#include "tests/support/World.h"

namespace testsupport {

/// Game code without a window: a fresh save folder per test (the development build settings, a
/// fresh key), a manual game clock with no jobs or tweens left over, and every log line captured.
/// A suite adds its own services in SetUpServices() and removes them in TearDownServices(); the
/// log lines they write while being set up are not captured.
class SaveFolderTest : public ::testing::Test {
protected:
    /// `tag` names the save folder ("quadrace-<tag>-<random>" in the temporary folder).
    explicit SaveFolderTest(std::string tag) : _tag(std::move(tag)) {}

    void SetUp() override {
        engine::Debug::SetEcho(false);
        std::random_device rd;
        root = std::filesystem::temp_directory_path() /
               ("quadrace-" + _tag + "-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(root);
        Framework::BuildSettings::Instance().Load(std::filesystem::path(QUADRACE_SOURCE_DIR) / "assets" /
                                                  "settings" / "settings.dev.json");
        EncryptTool::Reset();
        DataStore::SetDataStore(std::make_unique<DS_Android>(root));
        ResetWorld();
        clock = StartManualClock();
        clock->SetMaxDeltaTime(1e9);
        SetUpServices();
        hook = engine::Debug::AddThreadedHook([this](const std::string& text, const std::string&,
                                                     engine::LogSeverity) { logs.push_back(text); });
    }

    void TearDown() override {
        ForgetBootObject();
        engine::Debug::RemoveHook(hook);
        ResetWorld();
        engine::Clock::SetCurrent(nullptr);
        TearDownServices();
        DataStore::SetDataStore(nullptr);
        EncryptTool::Reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        engine::Debug::SetEcho(true);
    }

    virtual void SetUpServices() {}
    virtual void TearDownServices() {}

    /// For a test that starts the game's boot object: the persistent data go to "data" in the save
    /// folder, and tear-down forgets the boot object, its start-up steps and the log system its start
    /// made (so a later test can make them again) before anything else.
    void UseBootObject() {
        if (!_previousDataPath) _previousDataPath = engine::Platform::PersistentDataPath();
        engine::Platform::SetPersistentDataPath((root / "data").string());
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
    double Now() const { return clock->GetTime(); }

    size_t CountLogs(std::string_view needle) const {
        return static_cast<size_t>(std::count_if(
            logs.begin(), logs.end(), [&](const std::string& l) { return l.find(needle) != l.npos; }));
    }
    /// The file names in the save folder's "Saving", sorted.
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

private:
    void ForgetBootObject() {
        if (!_previousDataPath) return;
        GameEnter::ResetInstance();
        GameEnter::ClearManagerInits();
        engine::SceneManager::Instance().Reset();
        Framework::LogSystem::ResetInstance();
        engine::Platform::SetPersistentDataPath(*_previousDataPath);
        _previousDataPath.reset();
    }

    std::string _tag;
    std::optional<std::string> _previousDataPath;
};

}  // namespace testsupport
