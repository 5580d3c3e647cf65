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

    /// The error text of a failed asset initialisation; empty while none has failed.
    const std::string& AssetError() const { return _assetError; }

protected:
    void Awake() override;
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

    bool isGameEnterDone = false;
    std::vector<IDataSave*> _dataSaves;
    std::string _assetError;
    engine::JobHandle _assetInitJob;
};
