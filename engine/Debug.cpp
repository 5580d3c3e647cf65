#include "engine/Debug.h"

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define QUADRACE_HAS_BACKTRACE 1
#endif

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct HookEntry {
    int id;
    bool mainThreadOnly;
    Debug::Hook hook;
};

struct Console {
    std::mutex lock;
    std::vector<HookEntry> hooks;
    int nextId = 1;
    std::atomic<bool> echo{std::getenv("QUADRACE_QUIET") == nullptr};
    std::atomic<LogSeverity> echoLevel{LogSeverity::Info};
    std::once_flag mainOnce;
    std::thread::id mainThread;
};

Console& TheConsole() {
    static Console console;
    return console;
}

int AddHook(Debug::Hook hook, bool mainThreadOnly) {
    Console& c = TheConsole();
    std::lock_guard<std::mutex> guard(c.lock);
    int id = c.nextId++;
    c.hooks.push_back({id, mainThreadOnly, std::move(hook)});
    return id;
}

}  // namespace

void Debug::MarkMainThread() {
    Console& c = TheConsole();
    std::call_once(c.mainOnce, [&] { c.mainThread = std::this_thread::get_id(); });
}

// Marking first means the id is set before it is compared; if no thread was marked earlier, the
// caller becomes the main thread and gets true.
bool Debug::IsMainThread() {
    MarkMainThread();
    return TheConsole().mainThread == std::this_thread::get_id();
}

void Debug::SetEcho(bool on) { TheConsole().echo = on; }
void Debug::SetEchoLevel(LogSeverity least) { TheConsole().echoLevel = least; }
LogSeverity Debug::EchoLevel() { return TheConsole().echoLevel; }

std::string Debug::StripColorTags(std::string_view text) {
    constexpr std::string_view kOpen = "<color=";
    constexpr std::string_view kClose = "</color>";
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with(kClose)) {
            i += kClose.size();
            continue;
        }
        if (rest.starts_with(kOpen)) {
            const size_t end = rest.find('>');
            if (end != std::string_view::npos) {
                i += end + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

int Debug::AddMainThreadHook(Hook hook) { return AddHook(std::move(hook), true); }
int Debug::AddThreadedHook(Hook hook) { return AddHook(std::move(hook), false); }

void Debug::RemoveHook(int id) {
    Console& c = TheConsole();
    std::lock_guard<std::mutex> guard(c.lock);
    std::erase_if(c.hooks, [id](const HookEntry& e) { return e.id == id; });
}

std::string Debug::StackTrace(int skipFrames) {
#if !defined(QUADRACE_HAS_BACKTRACE)
    // No call stack to read (a web page): messages go without one.
    (void)skipFrames;
    return {};
#else
    void* frames[48];
    int n = backtrace(frames, 48);
    std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames, n), &std::free);
    std::string out;
    for (int i = skipFrames; i < n && names; ++i) {
        out += names.get()[i];
        out += '\n';
    }
    return out;
#endif
}

void Debug::Write(LogSeverity severity, std::string_view message, const GameObject*) {
    Console& c = TheConsole();
    const bool onMain = IsMainThread();
    const std::string text(message);
    // Warnings and errors carry the call stack, as the platform console does.
    const std::string trace = severity == LogSeverity::Info ? std::string() : StackTrace(3);

    if (c.echo && static_cast<int>(severity) >= static_cast<int>(c.echoLevel.load())) {
        FILE* out = severity == LogSeverity::Info ? stdout : stderr;
        std::fprintf(out, "%s\n", StripColorTags(text).c_str());
    }

    std::vector<Hook> toCall;
    {
        std::lock_guard<std::mutex> guard(c.lock);
        for (const HookEntry& e : c.hooks)
            if (!e.mainThreadOnly || onMain) toCall.push_back(e.hook);
    }
    for (const Hook& h : toCall) h(text, trace, severity);
}

void Debug::Log(std::string_view m, const GameObject* ctx) { Write(LogSeverity::Info, m, ctx); }
void Debug::LogWarning(std::string_view m, const GameObject* ctx) { Write(LogSeverity::Warning, m, ctx); }
void Debug::LogError(std::string_view m, const GameObject* ctx) { Write(LogSeverity::Error, m, ctx); }
void Debug::LogAssertion(std::string_view m, const GameObject* ctx) { Write(LogSeverity::Assert, m, ctx); }
void Debug::LogException(std::string_view m, const GameObject* ctx) { Write(LogSeverity::Exception, m, ctx); }

}  // namespace engine
