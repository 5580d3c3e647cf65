/*
 * Routes console messages to the registered outputs. Awake installs two console hooks that pass
 * each message to the Router, which maps its severity to a LogLevel and calls the outputs in turn.
 * Init adds the file output and ties its closing to ApplicationQuitCallback. The Router sits apart
 * from the component because hooks can run on other threads while the component is being
 * destroyed.
 */
#include "shell/LogSystem.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Platform.h"
#include "shell/FileLogOutput.h"
#include "shell/MyLog.h"

namespace Framework {

struct LogSystem::Router {
    std::map<engine::LogSeverity, LogLevel> logTypeLevelDict{
        {engine::LogSeverity::Info, LogLevel::LOG},        {engine::LogSeverity::Warning, LogLevel::WARNING},
        {engine::LogSeverity::Assert, LogLevel::ASSERT},   {engine::LogSeverity::Error, LogLevel::ERROR},
        {engine::LogSeverity::Exception, LogLevel::ERROR},
    };
    std::mutex lock;
    std::vector<std::shared_ptr<ILogOutput>> logOutputList;

    void Output(const std::string& message, const std::string& trace, engine::LogSeverity severity) {
        // Looked up with find, which leaves the map unchanged, because this runs before the lock
        // is taken and on several threads.
        const auto level = logTypeLevelDict.find(severity);
        const LogData data{message, trace, level == logTypeLevelDict.end() ? LogLevel::LOG : level->second};
        // Held while the outputs run, so they get one message at a time; an output that logged
        // from its own Log would come back to this mutex on the same thread.
        std::lock_guard<std::mutex> guard(lock);
        for (const auto& output : logOutputList) output->Log(data);
    }
};

LogSystem::LogSystem() : _router(std::make_shared<Router>()) {}

LogSystem::LogSystem(const LogSystem& other)
    : MonoSingleton<LogSystem>(other), _router(std::make_shared<Router>()) {}

LogSystem::~LogSystem() {
    Unsubscribe();
}

void LogSystem::Awake() {
    MonoSingleton<LogSystem>::Awake();
    if (TryGetInstance() != this) return;
    // The console decides which thread is the main one; asking it here makes the thread that
    // creates the log system that thread when nothing has logged yet.
    engine::Debug::MarkMainThread();
    // The hooks hold the router weakly: a call in progress keeps it alive until Output returns,
    // and a later one finds it gone and does nothing.
    std::weak_ptr<Router> router = _router;
    _mainThreadHook = engine::Debug::AddMainThreadHook(
        [router](const std::string& message, const std::string& trace, engine::LogSeverity severity) {
            if (!engine::Debug::IsMainThread()) return;
            if (auto r = router.lock()) r->Output(message, trace, severity);
        });
    _threadedHook = engine::Debug::AddThreadedHook(
        [router](const std::string& message, const std::string& trace, engine::LogSeverity severity) {
            if (engine::Debug::IsMainThread()) return;
            if (auto r = router.lock()) r->Output(message, trace, severity);
        });
}

void LogSystem::Init() {
    Init(engine::Platform::PersistentDataPath());
}

void LogSystem::Init(const std::filesystem::path& persistentDataPath) {
    if (isInit) return;
    // Built before it is added as an output, so an error logged by its constructor is not routed
    // back into it.
    auto file = std::make_shared<FileLogOutput>(persistentDataPath);
    std::weak_ptr<FileLogOutput> weakFile = file;
    ApplicationQuitCallback.Add([weakFile] {
        if (auto f = weakFile.lock()) f->Close();
    });
    AddOutput(std::move(file));
    isInit = true;
}

void LogSystem::AddOutput(std::shared_ptr<ILogOutput> output) {
    if (!output) return;
    std::lock_guard<std::mutex> guard(_router->lock);
    _router->logOutputList.push_back(std::move(output));
}

void LogSystem::Assert(bool condition, std::string_view info) {
    if (!condition) MyLog::LogError(info);
}

void LogSystem::OnApplicationQuit() {
    MyLog::LogStackInfo("LogSystem OnApplicationQuit");
    ClearIfInstance();
    // The hooks are still installed here, which lets the closing line logged by
    // FileLogOutput::Close reach the file.
    ApplicationQuitCallback.Invoke();
}

void LogSystem::OnDestroy() {
    MyLog::LogStackInfo("LogSystem OnDestroy");
    ClearIfInstance();
    Unsubscribe();
}

void LogSystem::Unsubscribe() {
    engine::Debug::RemoveHook(_mainThreadHook);
    engine::Debug::RemoveHook(_threadedHook);
    // Zeroed so that the destructor, which runs this again after OnDestroy, does not pass the old
    // ids a second time.
    _mainThreadHook = 0;
    _threadedHook = 0;
}

}  // namespace Framework
