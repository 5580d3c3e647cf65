#pragma once

#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/assets/AssetSystem.h"
#include "engine/prefab/PrefabLoader.h"
#include "loading/GameScreens.h"

/// The game's own layouts, read from the data folder with every component type registered and a
/// quiet console (the loader logs each problem it meets); the scene is cleared afterwards.
class GameLayoutsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine::AssetSystem::Get().Reset();
        engine::AssetSystem::Get().SetRoot(QUADRACE_DATA_DIR);
        engine::prefab::PrefabLoader::Get().ClearCache();
        GameScreens::RegisterAll();
    }
    void TearDown() override {
        engine::SceneManager::Instance().Reset();
        engine::Debug::SetEcho(true);
    }
};
