#pragma once

#include <cstdint>
#include <string>

namespace Framework {

enum class LogLevel : int32_t { LOG = 0, WARNING = 1, ASSERT = 2, ERROR = 3, MAX = 4 };

/// One captured console message.
struct LogData {
    std::string Log;
    /// The stack trace the console supplied (may be empty).
    std::string Track;
    LogLevel Level = LogLevel::LOG;
};

}  // namespace Framework
