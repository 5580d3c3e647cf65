#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/JobHandle.h"
#include "engine/Object.h"
#include "loading/NetworkMonitor.h"

namespace engine {
class Job;
}

/// The updater's progress through an asset-pack update; start-up never leaves Wait.
enum class UpdateStep : int32_t { Wait = 0 };

/// Hears the updater's progress.
class IUpdater {
public:
    virtual ~IUpdater() = default;
    virtual void OnStart() = 0;
};

/// The asset-pack updater of the loading scene. At start it points the asset system at the folder
/// for updated packs and runs a check that only waits; no version check or download happens.
class Updater : public engine::Cloneable<Updater>, public INetworkMonitorListener {
public:
    /// Seconds the check waits before it ends.
    static constexpr double kCheckSeconds = 1.5;

    Updater() = default;
    Updater(const Updater& other);
    ~Updater() override;

    /// Set in the scene; only logged.
    bool development = false;
    /// Null: nobody listens.
    IUpdater* listener = nullptr;

    const std::string& SavePath() const { return _savePath; }
    UpdateStep Step() const { return _step; }
    /// True once the check has waited its time.
    bool CheckDone() const { return _checkDone; }

    /// Ignored: reachability only matters to a download, and start-up never starts one.
    void OnReachablityChanged(NetworkReachability reachability) override;

protected:
    void Start() override;

private:
    void StartUpdate();
    engine::Job Checking();

    std::string _savePath;
    UpdateStep _step = UpdateStep::Wait;
    bool _checkDone = false;
    engine::Ref<NetworkMonitor> _monitor;
    engine::JobHandle _checkJob;
};
