#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/LocalClock.h"
#include "engine/backend/BrowserPlatform.h"
#include "shell/ILogOutput.h"

namespace Framework {

/// How much room the log files may take. A start keeps the newest files of earlier starts within
/// `maxFiles` (this start's file included) and `maxBytes` in all, this start's file stops growing at
/// `maxBytes`, and no record is written while the disk has less than `freeSpaceFloor` free: the
/// saves need that room more than the log does.
struct FileLogLimits {
    size_t maxFiles = 20;
    uintmax_t maxBytes = 10u << 20;
    uintmax_t freeSpaceFloor = 64u << 20;
    /// The bytes free on the disk of a folder; the file system's own figure unless a test installs one.
    std::function<uintmax_t(const std::filesystem::path&)> freeSpace;
};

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

    /// Removes the oldest files of earlier starts beyond the limits, opens the file (replacing one of
    /// the very same name) and starts the writer. A file that cannot be opened is logged; the output
    /// then drops what it is given. `writerThread` false writes and flushes every record inline, on
    /// the thread that logs it.
    explicit FileLogOutput(std::filesystem::path devicePersistentPath, FileLogLimits limits = {},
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
    /// Deletes the oldest ".txt" files of the folder until the rest fit the limits with room for
    /// this start's file.
    void PruneFolder(const std::filesystem::path& folder) const;
    /// False once file logging has stopped for a full disk or a full file; the line saying why is
    /// written when it stops.
    bool HasRoomFor(size_t bytes);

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
    FileLogLimits _limits;
    /// Written by the writer thread only.
    uintmax_t _bytesWritten = 0;
    bool _stoppedForRoom = false;
    bool _checkSpace = true;
};

}  // namespace Framework
