#include "shell/FileLogOutput.h"

#include <system_error>
#include <utility>

#include "shell/MyLog.h"
#include "shell/TimeUtil.h"

namespace Framework {

FileLogOutput::FileLogOutput(std::filesystem::path devicePersistentPath, bool writerThread)
    : mDevicePersistentPath(std::move(devicePersistentPath)), _inline(!writerThread) {
    const std::filesystem::path folder = mDevicePersistentPath / LogPath;
    _filePath = folder / (FileNameFor(engine::GetLocalClock().Now()) + ".txt");

    std::error_code ec;
    if (std::filesystem::exists(_filePath, ec)) std::filesystem::remove(_filePath, ec);
    std::filesystem::create_directories(folder, ec);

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
    MyLog::Log("关闭日志写入~~");
    Stop();
}

void FileLogOutput::Stop() {
    {
        std::lock_guard<std::mutex> guard(mLogLock);
        _closed = true;
        mIsRunning = false;
    }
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
        while (!mWritingLogQueue.empty()) {
            Write(mWritingLogQueue.front());
            mWritingLogQueue.pop_front();
        }
        mLogWriter.flush();
    }
}

void FileLogOutput::Write(const LogData& logData) {
    const std::string now = TimeUtil::ToGeneralString(engine::GetLocalClock().Now());
    switch (logData.Level) {
        case LogLevel::ERROR:
            mLogWriter << "--------------------------------------Error---------------------------------------"
                          "-----------------\n"
                       << now << " [E] " << logData.Log << "\n\n"
                       << logData.Track << "\n"
                       << "-------------------------------------Error "
                          "End-----------------------------------------------------\n";
            break;
        case LogLevel::WARNING:
            mLogWriter << now << " [W] " << logData.Log << "\n" << logData.Track << "\n";
            break;
        default:
            mLogWriter << now << " [I] " << logData.Log << "\n";
            break;
    }
}

}  // namespace Framework
