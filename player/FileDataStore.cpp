#include "player/FileDataStore.h"

#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/LocalClock.h"
#include "player/EncryptTool.h"
#include "player/IOTool.h"
#include "shell/GameConst.h"
#include "shell/MyLog.h"

using Framework::MyLog;

namespace fs = std::filesystem;

FileDataStore::FileDataStore(fs::path directory, bool skipWhenPathEmpty)
    : path(std::move(directory)), _skipWhenPathEmpty(skipWhenPathEmpty) {}

FileDataStore::~FileDataStore() {
    StopWriter();
}

void FileDataStore::SetBackgroundWrites(bool on) {
    if (!on) {
        StopWriter();
        return;
    }
    if (_writer.joinable()) return;
    _stopWriter = false;
    _writer = std::thread(&FileDataStore::WriterLoop, this);
}

void FileDataStore::StopWriter() {
    if (!_writer.joinable()) return;
    {
        std::lock_guard<std::mutex> guard(_queueLock);
        _stopWriter = true;
    }
    _queueChanged.notify_all();
    _writer.join();
}

void FileDataStore::Flush() {
    std::unique_lock<std::mutex> lock(_queueLock);
    _queueChanged.wait(lock, [this] { return _pending.empty() && !_writing; });
}

void FileDataStore::WriterLoop() {
    std::unique_lock<std::mutex> lock(_queueLock);
    for (;;) {
        _queueChanged.wait(lock, [this] { return !_pending.empty() || _stopWriter; });
        // A stop still writes what was queued, so the last saves of a run reach the disk.
        if (_pending.empty()) return;
        auto node = _pending.extract(_pending.begin());
        _writing = true;
        lock.unlock();
        const bool written = WriteEncrypted(node.key(), node.mapped(), true);
        lock.lock();
        const std::string key = node.key().stem().string();
        if (written) {
            _failedWrites.erase(key);
        } else {
            _failedWrites.insert(key);
        }
        _writing = false;
        _queueChanged.notify_all();
    }
}

std::set<std::string> FileDataStore::FailedWrites() {
    Flush();
    std::lock_guard<std::mutex> guard(_queueLock);
    return _failedWrites;
}

fs::path FileDataStore::FilePath(const std::string& key) const {
    return path / (key + std::string(Framework::GameConst::EXTEND_NAME));
}

bool FileDataStore::IsFileExist(const std::string& key) {
    Flush();
    return IOTool::FileExists(FilePath(key));
}

std::optional<std::string> FileDataStore::Read(const std::string& key) {
    // A read sees every write handed over before it.
    Flush();
    const fs::path file = FilePath(key);
    std::string content, error;
    switch (IOTool::ReadWholeFile(file, kMaxFileBytes, content, error)) {
        case IOTool::ReadResult::Missing:
            return std::nullopt;
        case IOTool::ReadResult::Unreadable:
            // Not the content's fault: moving it aside or saving over it could destroy a good save.
            _unreadable.insert(key);
            MyLog::LogError("Save " + file.filename().string() + " cannot be read (" + error +
                            "); it is left as it is and not written this session");
            return std::nullopt;
        case IOTool::ReadResult::TooLarge:
            MoveAside(key, "it is larger than any save");
            return std::nullopt;
        case IOTool::ReadResult::Ok:
            break;
    }
    std::string plain;
    const EncryptTool::DecryptStatus status = EncryptTool::TryDecrypt(content, plain);
    if (status == EncryptTool::DecryptStatus::NoKey) {
        // The file is not at fault: leave it where it is for a build with a usable key.
        MyLog::LogError("Save " + file.filename().string() + " not read: no usable save key");
        return std::nullopt;
    }
    if (status != EncryptTool::DecryptStatus::Ok) {
        MoveAside(key, "its content " + std::string(EncryptTool::StatusText(status)));
        return std::nullopt;
    }
    return plain;
}

bool FileDataStore::Write(const std::string& key, std::string_view value) {
    const fs::path file = FilePath(key);
    if (_skipWhenPathEmpty && file.empty()) return false;
    if (_unreadable.contains(key)) {
        if (_refusalLogged.insert(key).second)
            MyLog::LogError("Save " + file.filename().string() +
                            " not written: the file that could not be read is kept for the next start");
        return false;
    }
    IOTool::CheckAndCreateFloder(path);
    if (!_cleanedTemps) {
        // Nothing of this store is in flight yet, so every temporary file of this process is stale.
        Flush();
        IOTool::RemoveStaleTempFiles(path);
        _cleanedTemps = true;
    }
    std::optional<std::string> encrypted = EncryptTool::Encrypt(value);
    if (!encrypted) {
        MyLog::LogError("Save " + file.filename().string() + " not written: no usable save key");
        return false;
    }
    if (_writer.joinable()) {
        {
            std::lock_guard<std::mutex> guard(_queueLock);
            _pending[file] = std::move(*encrypted);
        }
        _queueChanged.notify_all();
        return true;
    }
    return WriteEncrypted(file, *encrypted, false);
}

bool FileDataStore::WriteEncrypted(const fs::path& file, const std::string& encrypted, bool onWriter) {
    const fs::path temp = IOTool::TempPathFor(file);
    // The writer thread may still run while the store is being destroyed, when an override is gone.
    if (!IOTool::WriteAndFlush(temp, encrypted) ||
        !(onWriter ? FileDataStore::Commit(temp, file) : Commit(temp, file))) {
        std::error_code ec;
        fs::remove(temp, ec);
        MyLog::LogError("Save " + file.filename().string() + " not written; the previous save is kept");
        return false;
    }
    return true;
}

// Virtual so that a subclass can replace the final step; returning false makes Write delete the
// temporary file and report failure.
bool FileDataStore::Commit(const fs::path& temp, const fs::path& file) {
    return IOTool::Rename(temp, file);
}

void FileDataStore::MoveAside(const std::string& key, std::string_view reason) {
    Flush();
    const fs::path file = FilePath(key);
    const engine::LocalDateTime now = engine::GetLocalClock().Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    fs::path target = file;
    target += ".unreadable-" + std::string(stamp);
    for (int n = 2; IOTool::FileExists(target) || IOTool::PathExists(target); ++n) {
        target = file;
        target += ".unreadable-" + std::string(stamp) + "-" + std::to_string(n);
    }
    if (!IOTool::Rename(file, target)) {
        MyLog::LogError("Save " + file.filename().string() + " cannot be used (" + std::string(reason) +
                        ") and could not be moved aside");
        return;
    }
    MyLog::LogError("Save " + file.filename().string() + " cannot be used (" + std::string(reason) +
                    "); kept as " + target.filename().string() + ", starting afresh");
}
