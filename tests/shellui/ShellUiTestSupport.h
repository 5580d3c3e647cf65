/*
 * Gives each shell UI test a clean set of engine and shell globals, and the means to move time by
 * hand. SetUp and TearDown wrap the test, and both go through ResetWorld, which a test may also
 * call midway to start over. The engine's state is global, so whatever is installed before a test
 * is taken out after it. Derived fixtures that override either method must call the base version,
 * as clock, audio and dataDir are empty until SetUp has run.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/assets/AssetSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "shell/AudioManager.h"
#include "shell/AvatarManager.h"
#include "shell/TipsManager.h"
#include "shell/UIManager.h"
#include "shell/UIRoot.h"
#include "shell/UIUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/World.h"

namespace shelluitest {

using LogCapture = testsupport::LogCapture;

/// An empty world on a manual clock (1/60 s a frame), fresh singletons of the shell, preferences in
/// a folder of the test's own, and a null audio device that records what plays.
class ShellUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        ResetWorld();
        clock = testsupport::StartManualClock();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name form the folder name, so tests do not read each other's stored
        // settings.
        dataDir = std::filesystem::temp_directory_path() /
                  ("quadrace_shellui_" + std::string(info->test_suite_name()) + "_" + info->name());
        // An aborted run may have left its files here, and old preferences would change the
        // outcome.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Platform::SetPersistentDataPath(dataDir.string());
        // Comes after the path is set, so that the next preferences object is created with the new
        // folder in force.
        engine::Preferences::ResetInstance();
        audio = engine::NullAudioDevice::Create();
        engine::AssetSystem::Get().SetAudioDevice(audio);
    }
    void TearDown() override {
        // Objects and managers go first, while the clock and the audio device they may use are
        // still installed.
        ResetWorld();
        engine::Preferences::ResetInstance();
        engine::Clock::SetCurrent(nullptr);
        engine::AssetSystem::Get().SetAudioDevice(nullptr);
        std::error_code ec;
        // This overload reports a failure through the error code instead of throwing, so a folder
        // that cannot be deleted does not fail the test.
        std::filesystem::remove_all(dataDir, ec);
        engine::Debug::SetEcho(true);
    }

    static void ResetWorld() {
        testsupport::ResetWorld();
        engine::Platform::Reset();
        engine::AssetSystem::Get().Reset();
        // The reset is followed by setting the data folder again, so assets can be found straight
        // afterwards.
        engine::AssetSystem::Get().SetRoot(QUADRACE_DATA_DIR);
        Framework::UIManager::ResetInstance();
        Framework::UIRoot::ResetInstance();
        Framework::AudioManager::ResetInstance();
        Framework::TipsManager::ResetInstance();
        Framework::AvatarManager::ResetInstance();
        // This cache is static and would otherwise carry entries over from the previous world.
        Framework::UIUtils::buttonsCache.clear();
    }

    void Frame() { engine::Application::Instance().Frame(); }
    /// Frames until game time has moved `seconds` on.
    void Advance(double seconds) {
        // Sums of 1/60 may end a hair below the target; the tolerance avoids an extra frame in
        // that case.
        const double end = clock->GetTime() + seconds - 1e-9;
        while (clock->GetTime() < end) Frame();
    }
    /// Initialises the asset packs, as the boot sequence does.
    static void InitPacks() {
        auto request = engine::AssetSystem::Get().Initialize();
        // A single update has to complete the request, which the next line checks. A failed ASSERT
        // leaves only this function, and the calling test runs on.
        engine::AssetSystem::Get().Update();
        ASSERT_TRUE(request->IsDone());
        ASSERT_EQ(request->Error(), "");
    }

    std::shared_ptr<engine::ManualClock> clock;
    std::shared_ptr<engine::NullAudioDevice> audio;
    std::filesystem::path dataDir;
    // A member of the fixture, so it exists before SetUp runs and each test counts its own
    // messages.
    LogCapture log;
};

}  // namespace shelluitest
