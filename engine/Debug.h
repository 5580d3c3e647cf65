#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

/// Console severities, as the platform console reports them.
enum class LogSeverity { Info, Warning, Assert, Error, Exception };

/// The engine's console log. Every message goes to the registered hooks and, unless echo is off or
/// the message is below the echo level, to stdout (information) or stderr (everything else), with
/// its colour tags taken out.
class Debug {
public:
    /// Called with (message, stack trace, severity).
    using Hook = std::function<void(const std::string&, const std::string&, LogSeverity)>;

    static void Log(std::string_view message, const GameObject* context = nullptr);
    static void LogWarning(std::string_view message, const GameObject* context = nullptr);
    static void LogError(std::string_view message, const GameObject* context = nullptr);
    static void LogAssertion(std::string_view message, const GameObject* context = nullptr);
    static void LogException(std::string_view message, const GameObject* context = nullptr);
    static void Write(LogSeverity severity, std::string_view message, const GameObject* context = nullptr);

    /// Hook run for messages logged on the main thread, on the main thread.
    static int AddMainThreadHook(Hook hook);
    /// Hook run for every message, on the thread that logs it.
    static int AddThreadedHook(Hook hook);
    static void RemoveHook(int id);

    /// The current call stack as text, one frame a line.
    static std::string StackTrace(int skipFrames = 1);

    /// The thread that counts as the main thread (by default the first to log or call this).
    static void MarkMainThread();
    static bool IsMainThread();

    /// Console echo on or off (tests turn it off to keep output short).
    static void SetEcho(bool on);
    /// The least severity the console echoes (Info, the default, echoes everything). The hooks
    /// still see every message.
    static void SetEchoLevel(LogSeverity least);
    static LogSeverity EchoLevel();

    /// `text` without the rich-text colour tags ("<color=...>" and "</color>"), which only some
    /// consoles draw; any other text in angle brackets stays.
    static std::string StripColorTags(std::string_view text);
};

}  // namespace engine
