#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/JobHandle.h"
#include "shell/GameBoot.h"
#include "shell/MonoSingleton.h"

namespace engine {
class AssetInitRequest;
class Job;
}  // namespace engine

class IDataSave;

/// The boot object: a singleton component kept across scene loads. Its creation starts the
/// start-up sequence (host SDK, logging, asset system, tables, player record, managers, first
/// screens); afterwards it saves the player record and every registered model whenever the
/// application loses focus, pauses or quits. The subsystems below reach it as GameBoot::Current().
/// Main thread only.
class GameEnter : public Framework::MonoSingleton<GameEnter>, public GameBoot {
public:
    bool IsGameEnterDone() const override { return isGameEnterDone; }
    void AddIDataSaveToList(IDataSave* iData) override;
    void RemoveIDataSaveToList(IDataSave* iData) override;
    const std::vector<IDataSave*>& DataSaves() const { return _dataSaves; }
    /// Notes that a registered model changed; it is written at the start of the next frame, once
    /// however often it changed. For a model not on the save list, nothing. (GameBoot::NoteChanged
    /// reaches the current boot object; without one it does nothing.)
    void NoteModelChanged(IDataSave* iData) override;
    /// Hands the player record and the noted models that changed since their last write to the
    /// store's writer, and waits for it after a match's result. Runs once a frame: a crash or a kill
    /// loses at most the changes of the last frames, never a finished match.
    void SaveChanged();

    /// The error text of a failed asset initialisation; empty while none has failed.
    const std::string& AssetError() const { return _assetError; }

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    engine::Job AssetInit();
    void ManagerInit();
    void ControllerInit();
    void ViewInit();
    void GameEnterDone();
    /// The day test of every launch after the first.
    void CheckNextDay();
    /// The player record, then every registered model, in registration order.
    void SaveAll();
    /// A tip, once the player sees the game, when a save is kept unread this session.
    void ReportUnreadableSaves();
    engine::Job UnreadableSavesTip(int bootScene);

    bool isGameEnterDone = false;
    std::vector<IDataSave*> _dataSaves;
    std::vector<IDataSave*> _changedModels;
    std::string _assetError;
    engine::JobHandle _assetInitJob;
    engine::JobHandle _tipJob;
};
