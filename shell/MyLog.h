#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace Framework {

/// Colour tags that MyLog::LogColor wraps around a message.
enum class DebugColorType : int32_t { Red = 0, Blue = 1, Green = 2, Yellow = 3, Purple = 4, Pink = 5, Cyan = 6 };

/// The game's log front end: every message gets a local "HH:mm:ss.fff " prefix and
/// goes to the engine console at the matching severity.
class MyLog {
public:
    static std::string GetLogTime();

    static void Log(std::string_view message, const engine::GameObject* context = nullptr);
    static void LogWarning(std::string_view message, const engine::GameObject* context = nullptr);
    static void LogError(std::string_view message, const engine::GameObject* context = nullptr);
    static void LogColor(std::string_view message, DebugColorType colorType);
    static void LogStackInfo(std::string_view message);
};

}  // namespace Framework
