#include "loading/GameSetup.h"

#include "config/ConfigHelper.h"
#include "economy/FXManager.h"
#include "economy/SeaSonManager.h"
#include "engine/Application.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/TweenManager.h"
#include "engine/assets/AssetSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/prefab/PrefabLoader.h"
#include "loading/GameScreens.h"
#include "loading/LoadingScenes.h"
#include "player/DataStore.h"
#include "player/PlayerSystem.h"
#include "scratch/SarnScratchCardController.h"
#include "sdk/KelmorAndroid.h"
#include "sdk/KelmorDeviceIdentity.h"
#include "sdk/KelmorWalletReporter.h"
#include "sdk/SDKManager.h"
#include "sdk/SdkBridgeSetup.h"
#include "sdk/standin/StandInAdvertOverlayView.h"
#include "shell/AtlasManager.h"
#include "shell/AudioManager.h"
#include "shell/AvatarManager.h"
#include "shell/BuildSettings.h"
#include "shell/EventCenter.h"
#include "boot/GameEnter.h"
#include "shell/LogSystem.h"
#include "shell/TipsManager.h"
#include "shell/UIManager.h"
#include "shell/UIRoot.h"

void GameSetup::Install(const Options& options) {
    Framework::BuildSettings::Instance().Load(options.assetRoot / "settings.json");
    if (!options.dataDir.empty()) engine::Platform::SetPersistentDataPath(options.dataDir.string());
    engine::Platform::SetStreamingAssetsPath(options.assetRoot.string());
    // The save store takes its folder when first used; a launch with another folder needs a new one.
    DataStore::SetDataStore(nullptr);
    DataStore::ForgetWriteResults();

    engine::AssetSystem& assets = engine::AssetSystem::Get();
    assets.SetRoot(options.assetRoot);
    assets.SetAudioDevice(options.audio ? options.audio : engine::NullAudioDevice::Create());
    engine::prefab::PrefabLoader::Get().Install(assets);
    GameScreens::RegisterAll();

    // The SDK bridge first: a fresh player record asks the SDK for the advertising id.
    SdkBridgeSetup::Install(options.sdkArgs);
    if (auto standIn = SdkBridgeSetup::StandIn()) StandInAdvertOverlayView::Attach(standIn);
    SDKManager::Instance().SetToast([](const std::string& text) {
        if (Framework::TipsManager* tips = Framework::TipsManager::Instance()) tips->ShowMessage(text);
    });
    PlayerSystem& player = PlayerSystem::Instance();
    player.SetWalletReporter(std::make_shared<KelmorWalletReporter>());
    player.SetDeviceIdentity(std::make_shared<KelmorDeviceIdentity>());

    // The subsystems' own start-up steps, run by the boot object after its managers.
    SeaSonManager::RegisterBootStep();
    SarnScratchCardController::RegisterBootStep();

    engine::Application::Instance().SetBackHandler([] { Framework::UIManager::Instance().HandleBackKey(); });

    LoadingScenes::Options scenes;
    scenes.holdsBootObject = options.holdsBootObject;
    scenes.development = options.development;
    LoadingScenes::Register(scenes);
}

void GameSetup::Reset() {
    // The engine's managers are reset before the game's singletons, so scenes, scheduled work and
    // tweens are dealt with before the objects they may call.
    engine::SceneManager::Instance().Reset();
    engine::Scheduler::Instance().Reset();
    engine::TweenManager::Instance().Reset();
    engine::Application::Instance().Reset();
    engine::JavaBridge::Messages().Clear();

    GameEnter::ResetInstance();
    Framework::LogSystem::ResetInstance();
    Framework::AudioManager::ResetInstance();
    Framework::AvatarManager::ResetInstance();
    Framework::UIRoot::ResetInstance();
    Framework::UIManager::ResetInstance();
    Framework::AtlasManager::ResetInstance();
    FXManager::ResetInstance();
    PlayerSystem::ResetInstance();
    SDKManager::ResetInstance();
    KelmorAndroid::ResetInstance();
    SeaSonManager::ResetInstance();
    SarnScratchCardController::ResetInstance();
    // Dropped here as well as in Install, so no store with the old folder survives between
    // launches.
    DataStore::SetDataStore(nullptr);
    ConfigHelper::Reset();
    engine::JavaBridge::UseBackend(nullptr);
    // Last: the singletons above take their listeners off the event bus as they go.
    Framework::EventCenter::Reset();

    engine::Preferences::ResetInstance();
    // Cached prefabs go before the asset system that the loader was installed on is reset.
    engine::prefab::PrefabLoader::Get().ClearCache();
    engine::AssetSystem::Get().Reset();
}
