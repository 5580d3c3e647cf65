#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/LocalClock.h"
#include "engine/backend/BrowserPlatform.h"
#include "shell/ILogOutput.h"

namespace Framework {

/// Appends log records to a new text file per start, "<data folder>/Log/<y>_<m>_<d>_<h>_<min>_<s>.txt",
/// written by a thread of its own. Loggers only queue a record under a short lock; the writer
/// swaps the queue for an empty one and writes the batch without holding the lock. Records come in
/// bursts, so the writer, woken by the first record of a batch, lets the batch gather for up to
/// `BatchWindow` and then writes and flushes it at once: one wake-up and one flush per burst rather
/// than per record. An error cuts the wait short, and stopping writes everything queued.
/// Where the platform has no threads (a web page), the output writes each record as it comes.
class FileLogOutput : public ILogOutput {
  public:
    static constexpr std::string_view LogPath = "Log";
    /// How long a batch gathers before it is written.
    static constexpr std::chrono::milliseconds BatchWindow{20};

    /// Opens the file (replacing one of the very same name) and starts the writer. A file that
    /// cannot be opened is logged; the output then drops what it is given. `writerThread` false
    /// writes and flushes every record inline, on the thread that logs it.
    explicit FileLogOutput(std::filesystem::path devicePersistentPath,
                           bool writerThread = engine::browser::kHasThreads);
    /// Stops the writer after it has written what was queued.
    ~FileLogOutput() override;
    FileLogOutput(const FileLogOutput&) = delete;
    FileLogOutput& operator=(const FileLogOutput&) = delete;

    /// Queues a record; any thread.
    void Log(const LogData& logData) override;
    /// Logs the closing line, lets the writer finish the queue and closes the file. Later
    /// records are dropped.
    void Close() override;

    const std::filesystem::path& FilePath() const { return _filePath; }
    bool IsRunning() const;

    /// The file name (without extension) for a start at local time `t`: plain numbers, no leading zeros.
    static std::string FileNameFor(const engine::LocalDateTime& t);

  private:
    void WriterLoop();
    void Write(const LogData& logData);
    void Stop();

    std::filesystem::path mDevicePersistentPath;
    std::filesystem::path _filePath;
    std::deque<LogData> mWritingLogQueue;
    std::deque<LogData> mWaitingLogQueue;
    mutable std::mutex mLogLock;
    /// The writer waits here for the first record of a batch.
    std::condition_variable _wake;
    /// And here while the batch gathers; an error or a stop ends that wait.
    std::condition_variable _writeNow;
    bool _urgent = false;
    std::thread mFileLogThread;
    bool mIsRunning = false;
    bool _closed = false;
    bool _inline = false;
    std::ofstream mLogWriter;
};

}  // namespace Framework
