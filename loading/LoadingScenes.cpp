#include "loading/LoadingScenes.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/prefab/PrefabLoader.h"
#include "loading/NetworkMonitor.h"
#include "loading/UILoading.h"
#include "loading/Updater.h"
#include "boot/GameEnter.h"
#include "shell/MyLog.h"

void LoadingScenes::Register(const Options& options) {
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    // Options are captured by value, since the caller's object may be gone by the time the scene
    // loads.
    scenes.RegisterScene(kLoadingScene, "Loading", [options](engine::Scene&) {
        if (!engine::prefab::PrefabLoader::Get().Instantiate(kLoadingPrefab)) {
            // Loading goes on without the screen, so the updater and boot object are still
            // created.
            Framework::MyLog::LogError("The loading screen is missing: " + std::string(kLoadingPrefab));
        }
        engine::GameObject* updater = engine::GameObject::Create("Updater");
        // The monitor must sit on the same object as the updater, whose Start finds it with
        // GetComponent.
        updater->AddComponent<NetworkMonitor>();
        updater->AddComponent<Updater>()->development = options.development;
        if (options.holdsBootObject) engine::GameObject::Create("GameEnter")->AddComponent<GameEnter>();
    });
    // The screens live on the persistent canvas; the game scene itself holds nothing else.
    scenes.RegisterScene(kGameScene, "Game", [](engine::Scene&) { engine::GameObject::Create("GameScene"); });
}
