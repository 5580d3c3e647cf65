#pragma once

#include "engine/Debug.h"
#include "engine/assets/AssetSystem.h"
#include "engine/prefab/PrefabLoader.h"
#include "loading/GameScreens.h"

/// For the targets that read layouts: a quiet console (the loader logs every problem it meets), the
/// prefab loader, and every component type of the game registered, as at the game's start.
inline void InstallLayoutsForFuzzing() {
    engine::Debug::SetEcho(false);
    engine::prefab::PrefabLoader::Get().Install(engine::AssetSystem::Get());
    GameScreens::RegisterAll();
}
