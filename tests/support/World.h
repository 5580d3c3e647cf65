#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/TweenManager.h"
#include "engine/assets/AssetSystem.h"
#include "engine/prefab/PrefabLoader.h"

namespace testsupport {

/// Empties the world: the scene's objects first (their teardown may still cancel jobs or tweens),
/// then the application's state, the pending jobs and the running tweens.
inline void ResetWorld() {
    engine::SceneManager::Instance().Reset();
    engine::Application::Instance().Reset();
    engine::Scheduler::Instance().Reset();
    engine::TweenManager::Instance().Reset();
}

/// A manual clock that moves `frameSeconds` a frame, made the current clock.
inline std::shared_ptr<engine::ManualClock> StartManualClock(double frameSeconds = 1.0 / 60.0) {
    auto clock = std::make_shared<engine::ManualClock>(frameSeconds);
    engine::Clock::SetCurrent(clock);
    return clock;
}

/// An empty world on a manual clock (1/60 s a frame) over the built asset tree, with no prefab
/// parsed yet. Fixtures lay their own asset folders or component stand-ins over it in SetUp.
class AssetWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        ResetWorld();
        engine::Platform::Reset();
        clock = StartManualClock();
        engine::AssetSystem::Get().Reset();
        engine::AssetSystem::Get().SetRoot(QUADRACE_DATA_DIR);
        engine::prefab::PrefabLoader::Get().ClearCache();
    }
    void TearDown() override {
        ResetWorld();
        engine::Platform::Reset();
        engine::Clock::SetCurrent(nullptr);
        engine::AssetSystem::Get().Reset();
        engine::prefab::PrefabLoader::Get().ClearCache();
        engine::Debug::SetEcho(true);
    }

    void Frame() { engine::Application::Instance().Frame(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    std::shared_ptr<engine::ManualClock> clock;
};

}  // namespace testsupport
