#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/Debug.h"

namespace testsupport {

/// Everything the engine log says while alive. `Quiet::Yes` also keeps the lines off the console
/// for that time (tests that provoke errors on purpose).
class LogCapture {
public:
    enum class Quiet { No, Yes };

    explicit LogCapture(Quiet quiet = Quiet::No) : _quiet(quiet == Quiet::Yes) {
        if (_quiet) engine::Debug::SetEcho(false);
        _id = engine::Debug::AddThreadedHook(
            [this](const std::string& m, const std::string&, engine::LogSeverity s) {
                std::lock_guard lock(_mutex);
                _lines.push_back({m, s});
            });
    }
    ~LogCapture() {
        engine::Debug::RemoveHook(_id);
        if (_quiet) engine::Debug::SetEcho(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Lines of that severity containing `part`.
    int Count(const std::string& part, engine::LogSeverity severity) {
        return CountIf(part, [severity](const Line& l) { return l.second == severity; });
    }
    bool Contains(const std::string& part, engine::LogSeverity severity) { return Count(part, severity) > 0; }
    /// Whether a warning or error line contains `part`.
    bool Warned(const std::string& part) {
        return CountIf(part, [](const Line& l) { return l.second != engine::LogSeverity::Info; }) > 0;
    }
    /// Information lines in red containing `part`.
    int CountRed(const std::string& part) {
        return CountIf(part, [](const Line& l) {
            return l.second == engine::LogSeverity::Info && l.first.rfind("<color=#ff0000ff>", 0) == 0;
        });
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _lines.clear();
    }

private:
    using Line = std::pair<std::string, engine::LogSeverity>;

    template <typename Pred>
    int CountIf(const std::string& part, Pred pred) {
        std::lock_guard lock(_mutex);
        int n = 0;
        for (const Line& l : _lines) n += (pred(l) && l.first.find(part) != std::string::npos) ? 1 : 0;
        return n;
    }

    bool _quiet;
    int _id = 0;
    std::mutex _mutex;
    std::vector<Line> _lines;
};

}  // namespace testsupport
