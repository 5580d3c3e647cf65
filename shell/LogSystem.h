#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "shell/ILogOutput.h"
#include "shell/LogData.h"
#include "shell/MonoSingleton.h"
#include "shell/MulticastAction.h"

namespace Framework {

/// Receives every console message (the game's and the engine's, from any thread, with its stack
/// trace) and hands it to its outputs exactly once. Main-thread messages come through the
/// console's main-thread hook, the others through its any-thread hook.
class LogSystem : public MonoSingleton<LogSystem> {
  public:
    using LogLevel = Framework::LogLevel;
    using LogData = Framework::LogData;

    LogSystem();
    /// A copy is a new, separate log system (as a second one is, it gives way to the instance).
    LogSystem(const LogSystem&);
    ~LogSystem() override;

    /// Starts the file output under the platform's persistent-data folder.
    void Init();
    /// Starts the file output under `persistentDataPath`; a second call changes nothing.
    void Init(const std::filesystem::path& persistentDataPath);
    bool IsInit() const { return isInit; }

    /// Adds an output after the present ones.
    void AddOutput(std::shared_ptr<ILogOutput> output);

    /// Logs `info` as an error when `condition` is false.
    static void Assert(bool condition, std::string_view info);

    /// Run when the application quits (the file output closes through it). Any thread may add.
    MulticastAction ApplicationQuitCallback;

  protected:
    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    struct Router;

    void Unsubscribe();

    // Shared with the console hooks, which may still be running on another thread while this
    // component goes away.
    std::shared_ptr<Router> _router;
    int _mainThreadHook = 0;
    int _threadedHook = 0;
    bool isInit = false;
};

}  // namespace Framework
