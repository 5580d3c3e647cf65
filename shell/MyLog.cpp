/*
 * Builds each log line from a time prefix and the message, then hands it to engine::Debug. The
 * severity methods take the string from GetLogTime and append to it, passing the context object
 * through, while LogColor puts a tag pair around the whole line, time included. Nothing is kept
 * between calls.
 */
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
    // Reached for a value outside the enum, such as one cast from an integer; LogColor tests for
    // this null.
    return nullptr;
}

}  // namespace

std::string MyLog::GetLogTime() {
    engine::LocalDateTime t = engine::GetLocalClock().Now();
    char buf[16];
    // The digit path has room for exactly two digits per field and three for milliseconds, so
    // anything wider or negative goes to snprintf, which also cuts the text to fit buf.
    const bool usual = t.hour >= 0 && t.hour < 100 && t.minute >= 0 && t.minute < 100 && t.second >= 0 &&
                       t.second < 100 && t.millisecond >= 0 && t.millisecond < 1000;
    if (!usual) {
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d ", t.hour, t.minute, t.second, t.millisecond);
        return buf;
    }
    // Written digit by digit: this runs for every log line, and printf costs more than the rest.
    auto two = [](char* at, int v) {
        at[0] = static_cast<char>('0' + v / 10);
        at[1] = static_cast<char>('0' + v % 10);
    };
    two(buf, t.hour);
    buf[2] = ':';
    two(buf + 3, t.minute);
    buf[5] = ':';
    two(buf + 6, t.second);
    buf[8] = '.';
    buf[9] = static_cast<char>('0' + t.millisecond / 100);
    two(buf + 10, t.millisecond % 100);
    buf[12] = ' ';
    // The length is given because buf has no terminator here: 9:05:07 and 42 ms give "09:05:07.042
    // ", 13 characters.
    return std::string(buf, 13);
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
    // Without a tag the message itself is dropped and only the error line appears.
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
