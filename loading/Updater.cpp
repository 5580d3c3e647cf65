/*
 * Hooks itself up to the network monitor beside it, sets the folder for updated packs and starts a
 * timed job that sets the done flag.
 */
#include "loading/Updater.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Job.h"
#include "engine/Platform.h"
#include "engine/Scheduler.h"
#include "engine/assets/AssetSystem.h"

// The monitor, save path and job are not copied; the copy gets its own when its Start runs.
Updater::Updater(const Updater& other)
    : engine::Cloneable<Updater>(other), development(other.development), listener(other.listener) {}

Updater::~Updater() {
    // The monitor may be gone already or may have been given another listener, so only this
    // updater's own entry is removed. Otherwise the monitor would keep a dangling pointer.
    if (NetworkMonitor* monitor = _monitor.Get(); monitor && monitor->GetListener() == this) {
        monitor->SetListener(nullptr);
    }
}

void Updater::Start() {
    _monitor = GetComponent<NetworkMonitor>();
    if (_monitor) _monitor->SetListener(this);
    _savePath = engine::Platform::PersistentDataPath() + "/" +
                std::string(engine::AssetSystem::kPackFolderName) + "/";
    _step = UpdateStep::Wait;
    engine::AssetSystem::Get().SetUpdatePath(_savePath);
    StartUpdate();
}

void Updater::StartUpdate() {
    engine::Debug::Log(std::string("StartUpdate.Development:") + (development ? "True" : "False"));
    if (listener) listener->OnStart();
    // The job resumes after 1.5 seconds.
    _checkJob = engine::StartJob(this, Checking());
}

engine::Job Updater::Checking() {
    co_await engine::Wait(kCheckSeconds);
    _checkDone = true;
}

void Updater::OnReachablityChanged(NetworkReachability) {}
