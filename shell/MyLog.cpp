#include "shell/MyLog.h"

#include <cstdio>

#include "engine/Debug.h"
#include "engine/LocalClock.h"

namespace Framework {
namespace {

const char* OpeningTag(DebugColorType type) {
    switch (type) {
        case DebugColorType::Red: return "<color=#ff0000ff>";
        case DebugColorType::Blue: return "<color=#0000ffff>";
        case DebugColorType::Green: return "<color=#008000ff>";
        case DebugColorType::Yellow: return "<color=#ffff00ff>";
        case DebugColorType::Purple: return "<color=#800080ff>";
        case DebugColorType::Pink: return "<color=#F5A9E1>";
        case DebugColorType::Cyan: return "<color=#00FFFF>";
    }
    return nullptr;
}

}  // namespace

std::string MyLog::GetLogTime() {
    engine::LocalDateTime t = engine::GetLocalClock().Now();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d ", t.hour, t.minute, t.second, t.millisecond);
    return buf;
}

void MyLog::Log(std::string_view message, const engine::GameObject* context) {
    engine::Debug::Log(GetLogTime().append(message), context);
}

void MyLog::LogWarning(std::string_view message, const engine::GameObject* context) {
    engine::Debug::LogWarning(GetLogTime().append(message), context);
}

void MyLog::LogError(std::string_view message, const engine::GameObject* context) {
    engine::Debug::LogError(GetLogTime().append(message), context);
}

void MyLog::LogColor(std::string_view message, DebugColorType colorType) {
    const char* tag = OpeningTag(colorType);
    if (!tag) {
        engine::Debug::LogError("未知的Debug颜色~~~~~");
        return;
    }
    engine::Debug::Log(std::string(tag).append(GetLogTime()).append(message).append("</color>"));
}

void MyLog::LogStackInfo(std::string_view message) {
    engine::Debug::Log(GetLogTime().append(message).append("Stack Info:").append(engine::Debug::StackTrace(2)));
}

}  // namespace Framework
