#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace VekConfig {

/// The tables' own log: a list of output targets, none by default, so nothing is shown
/// unless a target is attached.
class TableLogger {
  public:
    enum class Level { Info, Warning, Error };
    using Target = std::function<void(Level, std::string_view)>;

    void AddTarget(Target target) { _targets.push_back(std::move(target)); }
    void ClearTargets() { _targets.clear(); }

    void Log(Level level, std::string_view message) const {
        for (const Target& target : _targets) target(level, message);
    }
    void LogError(std::string_view message) const { Log(Level::Error, message); }

  private:
    std::vector<Target> _targets;
};

}  // namespace VekConfig
