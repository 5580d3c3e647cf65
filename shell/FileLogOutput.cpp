#include "shell/FileLogOutput.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>
#include <vector>

#include "shell/MyLog.h"
#include "shell/TimeUtil.h"

namespace Framework {

namespace {

uintmax_t FileSystemFreeSpace(const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::space_info info = std::filesystem::space(folder, ec);
    // A disk that cannot be asked is not taken for a full one.
    return ec ? UINTMAX_MAX : info.available;
}

}  // namespace

FileLogOutput::FileLogOutput(std::filesystem::path devicePersistentPath, FileLogLimits limits, bool writerThread)
    : mDevicePersistentPath(std::move(devicePersistentPath)), _inline(!writerThread), _limits(std::move(limits)) {
    if (!_limits.freeSpace) _limits.freeSpace = &FileSystemFreeSpace;
    const std::filesystem::path folder = mDevicePersistentPath / LogPath;
    _filePath = folder / (FileNameFor(engine::GetLocalClock().Now()) + ".txt");

    std::error_code ec;
    if (std::filesystem::exists(_filePath, ec)) std::filesystem::remove(_filePath, ec);
    std::filesystem::create_directories(folder, ec);
    PruneFolder(folder);

    mLogWriter.open(_filePath, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!mLogWriter) {
        MyLog::LogError("日志文件无法打开: " + _filePath.string());
        _closed = true;
        return;
    }
    mIsRunning = true;
    if (!_inline) mFileLogThread = std::thread(&FileLogOutput::WriterLoop, this);
}

FileLogOutput::~FileLogOutput() {
    Stop();
}

void FileLogOutput::PruneFolder(const std::filesystem::path& folder) const {
    struct OldFile {
        std::filesystem::path path;
        std::filesystem::file_time_type time;
        uintmax_t size;
    };
    std::vector<OldFile> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code entryError;
        if (entry.path().extension() != ".txt" || !entry.is_regular_file(entryError)) continue;
        const auto time = entry.last_write_time(entryError);
        const uintmax_t size = entry.file_size(entryError);
        if (!entryError) files.push_back({entry.path(), time, size});
    }
    // Newest first; the name breaks ties, so files of one second keep a fixed order.
    std::sort(files.begin(), files.end(), [](const OldFile& a, const OldFile& b) {
        return a.time != b.time ? a.time > b.time : a.path.filename() > b.path.filename();
    });
    const size_t keepFiles = _limits.maxFiles > 0 ? _limits.maxFiles - 1 : 0;
    uintmax_t kept = 0;
    size_t count = 0;
    for (const OldFile& file : files) {
        if (count < keepFiles && kept + file.size <= _limits.maxBytes) {
            kept += file.size;
            ++count;
            continue;
        }
        std::filesystem::remove(file.path, ec);
    }
}

bool FileLogOutput::HasRoomFor(size_t bytes) {
    if (_stoppedForRoom) return false;
    std::string why;
    if (_bytesWritten + bytes > _limits.maxBytes) {
        why = "this start's log file reached " + std::to_string(_limits.maxBytes) + " bytes";
    } else if (std::exchange(_checkSpace, false) &&
               _limits.freeSpace(_filePath.parent_path()) < _limits.freeSpaceFloor) {
        why = "less than " + std::to_string(_limits.freeSpaceFloor >> 20) + " MB are free on the disk";
    } else {
        return true;
    }
    _stoppedForRoom = true;
    mLogWriter << TimeUtil::ToGeneralString(engine::GetLocalClock().Now()) << " [W] Log file writing stops: "
               << why << "\n";
    mLogWriter.flush();
    return false;
}

std::string FileLogOutput::FileNameFor(const engine::LocalDateTime& t) {
    return std::to_string(t.year) + "_" + std::to_string(t.month) + "_" + std::to_string(t.day) + "_" +
           std::to_string(t.hour) + "_" + std::to_string(t.minute) + "_" + std::to_string(t.second);
}

bool FileLogOutput::IsRunning() const {
    std::lock_guard<std::mutex> guard(mLogLock);
    return mIsRunning;
}

void FileLogOutput::Log(const LogData& logData) {
    bool first = false;
    bool urgent = false;
    {
        std::lock_guard<std::mutex> guard(mLogLock);
        if (!mIsRunning) return;
        if (_inline) {
            Write(logData);
            mLogWriter.flush();
            return;
        }
        mWaitingLogQueue.push_back(logData);
        // Only the first record of a batch wakes the writer; the others join the batch it gathers.
        first = mWaitingLogQueue.size() == 1;
        if (logData.Level == LogLevel::ERROR && !_urgent) urgent = _urgent = true;
    }
    if (first) _wake.notify_one();
    if (urgent) _writeNow.notify_one();
}

void FileLogOutput::Close() {
    {
        std::lock_guard<std::mutex> guard(mLogLock);
        if (_closed) return;
        _closed = true;
    }
    // Logged with the lock released, since the line can come back through Log, which takes the
    // same mutex; mIsRunning is still true, so Log queues it.
    MyLog::Log("关闭日志写入~~");
    Stop();
}

void FileLogOutput::Stop() {
    {
        std::lock_guard<std::mutex> guard(mLogLock);
        _closed = true;
        mIsRunning = false;
    }
    // The writer may be in either wait, so both are notified. The join must come before the close,
    // as the writer uses the stream until it returns.
    _wake.notify_one();
    _writeNow.notify_one();
    if (mFileLogThread.joinable()) mFileLogThread.join();
    if (mLogWriter.is_open()) mLogWriter.close();
}

void FileLogOutput::WriterLoop() {
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mLogLock);
            _wake.wait(lock, [this] { return !mWaitingLogQueue.empty() || !mIsRunning; });
            // Stopping still writes what was queued before the stop, so the last lines of a run survive.
            if (mWaitingLogQueue.empty()) return;
            _writeNow.wait_for(lock, BatchWindow, [this] { return _urgent || !mIsRunning; });
            _urgent = false;
            std::swap(mWritingLogQueue, mWaitingLogQueue);
        }
        // The disk is asked once a batch, not once a record.
        _checkSpace = true;
        while (!mWritingLogQueue.empty()) {
            Write(mWritingLogQueue.front());
            mWritingLogQueue.pop_front();
        }
        mLogWriter.flush();
    }
}

void FileLogOutput::Write(const LogData& logData) {
    const std::string now = TimeUtil::ToGeneralString(engine::GetLocalClock().Now());
    std::string text;
    switch (logData.Level) {
        case LogLevel::ERROR:
            text = "--------------------------------------Error---------------------------------------"
                   "-----------------\n" +
                   now + " [E] " + logData.Log + "\n\n" + logData.Track + "\n" +
                   "-------------------------------------Error "
                   "End-----------------------------------------------------\n";
            break;
        case LogLevel::WARNING:
            text = now + " [W] " + logData.Log + "\n" + logData.Track + "\n";
            break;
        default:
            text = now + " [I] " + logData.Log + "\n";
            break;
    }
    if (!HasRoomFor(text.size())) return;
    mLogWriter << text;
    _bytesWritten += text.size();
}

}  // namespace Framework
