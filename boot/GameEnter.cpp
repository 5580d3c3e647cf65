#include "boot/GameEnter.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "config/ConfigHelper.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Job.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/assets/AssetSystem.h"
#include "player/DataStore.h"
#include "player/IDataSave.h"
#include "player/PlayerSystem.h"
#include "sdk/KelmorAndroid.h"
#include "sdk/KelmorEvent.h"
#include "sdk/KelmorLog.h"
#include "sdk/SDKManager.h"
#include "shell/AtlasManager.h"
#include "shell/AudioManager.h"
#include "shell/EventCenter.h"
#include "shell/LogSystem.h"
#include "shell/MyLog.h"
#include "shell/TimeUtil.h"
#include "shell/TipsManager.h"
#include "shell/UIManager.h"

using Framework::DebugColorType;
using Framework::EventCenter;
using Framework::EventMsgType;
using Framework::MyLog;

namespace {

std::string TextOf(const IDataSave* iData) {
    if (!iData) return "null";
    std::ostringstream text;
    text << Framework::DemangledTypeName(typeid(*iData)) << "@" << static_cast<const void*>(iData);
    return text.str();
}

void SendEvent(const char* eventName) {
    const KelmorLog record(eventName);
    KelmorAndroid::Instance().log(&record);
}

}  // namespace

void GameEnter::Awake() {
    MonoSingleton<GameEnter>::Awake();
    // A second boot object gives way to the first and must not start the sequence again.
    if (TryGetInstance() != this) return;
    SetLocator([]() -> GameBoot* { return TryGetInstance(); });
    DontDestroyOnLoad(GetGameObject());
    engine::Application& app = engine::Application::Instance();
    app.SetTargetFrameRate(60);
    app.SetSleepTimeout(engine::Application::kNeverSleep);
    app.SetMultiTouchEnabled(false);
    isGameEnterDone = false;
    // Bound to the object's lifetime only: the sequence goes on while scenes change around it.
    _assetInitJob = engine::StartJob(this, AssetInit(), engine::JobBinding::OwnerLifetime);
}

engine::Job GameEnter::AssetInit() {
    SDKManager::Instance().Init();
    if (Framework::LogSystem* log = Framework::LogSystem::Instance()) log->Init();
    MyLog::Log("LogSystem 初始化完成");
    MyLog::Log("初始化Assets");
    const std::shared_ptr<engine::AssetInitRequest> request = engine::AssetSystem::Get().Initialize();
    while (!request->IsDone()) co_await engine::NextFrame();

    if (!request->Error().empty()) {
        _assetError = request->Error();
        co_return;
    }
    MyLog::Log("Assets初始化完成");
    ConfigHelper::Init();
    PlayerSystem::Instance().Init();
    ManagerInit();
}

void GameEnter::ManagerInit() {
    MyLog::LogColor("Manager加载开始", DebugColorType::Yellow);
    if (Framework::AudioManager* audio = Framework::AudioManager::Instance()) audio->Init(ConfigHelper::tableConfig().AudioConfig);
    Framework::UIManager::Instance().Init();
    Framework::AtlasManager::Instance().Init();
    // The subsystems' steps come last: they may already open screens or play sounds.
    for (const ManagerInitStep& step : ManagerInits()) {
        if (step.init) step.init();
    }
    ControllerInit();
}

void GameEnter::ControllerInit() {
    MyLog::LogColor("Controller加载开始", DebugColorType::Yellow);
    ViewInit();
}

void GameEnter::ViewInit() {
    MyLog::LogColor("UI加载开始", DebugColorType::Yellow);
    Framework::UIManager& ui = Framework::UIManager::Instance();
    ui.ShowUIForm("UIEffectView");
    ui.ShowUIForm("UITopInfoView");
    ui.ShowUIForm("UIHomeView");
    GameEnterDone();
}

void GameEnter::GameEnterDone() {
    SendEvent(KelmorEvent::GameEnter);
    ::PlayerData& data = PlayerSystem::Instance().PlayerData();
    if (data.isFristOpen) {
        data.isFristOpen = false;
        PlayerSystem::Instance().MarkChanged();
        SendEvent(KelmorEvent::firstOpen);
    } else {
        CheckNextDay();
    }
    ReportUnreadableSaves();
    isGameEnterDone = true;
}

void GameEnter::ReportUnreadableSaves() {
    if (DataStore::GetDataStore().UnreadableKeys().empty()) return;
    _tipJob = engine::StartJob(this, UnreadableSavesTip(engine::SceneManager::Instance().GetActiveSceneIndex()),
                               engine::JobBinding::OwnerLifetime);
}

engine::Job GameEnter::UnreadableSavesTip(int bootScene) {
    // The start-up ends under the loading screen; the tip waits for the scene the player sees next
    // (or a few seconds, when the boot object was not started by a loading scene).
    const double giveUp = engine::Clock::Current().GetTime() + 5;
    co_await engine::WaitUntil([bootScene, giveUp] {
        return engine::SceneManager::Instance().GetActiveSceneIndex() != bootScene ||
               engine::Clock::Current().GetTime() >= giveUp;
    });
    if (Framework::TipsManager* tips = Framework::TipsManager::Instance())
        tips->ShowMessage("Saved progress could not be read. Restart the game to try again.");
}

void GameEnter::CheckNextDay() {
    const int64_t lastLeave = PlayerSystem::Instance().PlayerData().OutlineTimeStamp;
    const int lastDay = Framework::TimeUtil::TimeStampToLocalDateTime(lastLeave).day;
    // Only the day-of-month numbers count: the 5th of one month and the 5th of another are the same day here.
    if (lastDay != Framework::TimeUtil::GetCurDay()) {
        MyLog::Log("时间跨天");
        EventCenter::Broadcast<>(EventMsgType::NextDayNotify);
    }
}

void GameEnter::AddIDataSaveToList(IDataSave* iData) {
    if (std::find(_dataSaves.begin(), _dataSaves.end(), iData) != _dataSaves.end()) {
        MyLog::LogError("IDataSave 存在重复监听 请检查逻辑 " + TextOf(iData));
        return;
    }
    _dataSaves.push_back(iData);
}

void GameEnter::RemoveIDataSaveToList(IDataSave* iData) {
    auto it = std::find(_dataSaves.begin(), _dataSaves.end(), iData);
    if (it == _dataSaves.end()) {
        MyLog::LogError("IDataSave 不存在监听 无法移除 请检查逻辑 " + TextOf(iData));
        return;
    }
    _dataSaves.erase(it);
    std::erase(_changedModels, iData);
}

void GameEnter::NoteModelChanged(IDataSave* iData) {
    if (!iData) return;
    if (std::find(_dataSaves.begin(), _dataSaves.end(), iData) == _dataSaves.end()) return;
    if (std::find(_changedModels.begin(), _changedModels.end(), iData) == _changedModels.end())
        _changedModels.push_back(iData);
}

void GameEnter::Update() {
    SaveChanged();
}

void GameEnter::SaveChanged() {
    // The disk work runs on the store's writer; only a match's result is waited for (once a match,
    // as the result screen closes), so a kill after it never loses it.
    if (PlayerSystem::HasInstance() && PlayerSystem::Instance().SaveIfChanged()) DataStore::Flush();
    if (_changedModels.empty()) return;
    // Taken first: a model's save may note another change, which then waits for the next frame.
    const std::vector<IDataSave*> changed = std::exchange(_changedModels, {});
    const std::vector<IDataSave*> registered = _dataSaves;
    for (IDataSave* model : registered) {
        if (std::find(changed.begin(), changed.end(), model) != changed.end()) model->SaveData();
    }
}

void GameEnter::SaveAll() {
    // A record that was never loaded (start-up stopped before the player step) is left as it is on disk.
    if (PlayerSystem::HasInstance() && PlayerSystem::Instance().HasPlayerData()) {
        PlayerSystem::Instance().SaveOutlineTimeStamp();
        PlayerSystem::Instance().SavePlayerData();
    }
    // A copy: a model's save may register or unregister models.
    const std::vector<IDataSave*> models = _dataSaves;
    _changedModels.clear();
    for (IDataSave* model : models) {
        if (model) model->SaveData();
    }
    // On the disk before the application is suspended or ends: it may be killed without another word.
    DataStore::Flush();
}

void GameEnter::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) return;
    EventCenter::Broadcast<>(EventMsgType::SaveData);
    SaveAll();
}

void GameEnter::OnApplicationPause(bool paused) {
    if (!paused) return;
    SaveAll();
}

void GameEnter::OnApplicationQuit() {
    MonoSingleton<GameEnter>::OnApplicationQuit();
    SaveAll();
}
