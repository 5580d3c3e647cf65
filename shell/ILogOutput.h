#pragma once

#include "shell/LogData.h"

namespace Framework {

/// A destination of the log system. Log may be called from any thread and must not log itself.
class ILogOutput {
  public:
    virtual ~ILogOutput() = default;
    virtual void Log(const LogData& logData) = 0;
    virtual void Close() = 0;
};

}  // namespace Framework
