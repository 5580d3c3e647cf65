#pragma once

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "player/IDataStore.h"

/// The one file-based implementation behind every platform's back end: one encrypted file per key
/// in the directory `path`, written through a flushed temporary file and a rename. With background
/// writes on, the text is encrypted at once and the file work (write, flush to the disk, rename) is
/// done by a thread of the store's own, so a save costs the frame almost nothing; a file with a
/// write still waiting gets only the newest text.
class FileDataStore : public IDataStore {
  public:
    /// Writes what is still queued, then stops the writer.
    ~FileDataStore() override;

    /// Save files larger than this are not read: no record of the game comes near it.
    static constexpr size_t kMaxFileBytes = 16u << 20;

    std::optional<std::string> Read(const std::string& key) override;
    bool Write(const std::string& key, std::string_view value) override;
    bool IsFileExist(const std::string& key) override;
    void MoveAside(const std::string& key, std::string_view reason) override;
    std::set<std::string> UnreadableKeys() const override { return _unreadable; }
    std::set<std::string> FailedWrites() override;
    void Flush() override;

    /// Off by default (every write done before Write returns); the game's store turns it on.
    void SetBackgroundWrites(bool on);

    std::filesystem::path FilePath(const std::string& key) const;
    const std::filesystem::path& Directory() const { return path; }

  protected:
    /// `skipWhenPathEmpty`: the mobile back ends skip a write whose file path is empty.
    FileDataStore(std::filesystem::path directory, bool skipWhenPathEmpty);

    /// Puts the flushed temporary file in place of the save file.
    virtual bool Commit(const std::filesystem::path& temp, const std::filesystem::path& file);

    std::filesystem::path path;

  private:
    /// Writes `encrypted` through a temporary file; logs and returns false on failure.
    /// `onWriter`: called by the writer thread, which uses this class's own Commit.
    bool WriteEncrypted(const std::filesystem::path& file, const std::string& encrypted, bool onWriter);
    void WriterLoop();
    void StopWriter();

    bool _skipWhenPathEmpty;
    std::mutex _queueLock;
    std::condition_variable _queueChanged;
    /// The newest text waiting for each file, and whether the writer is busy with one taken off.
    std::map<std::filesystem::path, std::string> _pending;
    bool _writing = false;
    /// Keys whose newest write on the writer thread failed; a later good write clears the key.
    std::set<std::string> _failedWrites;
    bool _stopWriter = false;
    std::thread _writer;
    bool _cleanedTemps = false;
    std::set<std::string> _unreadable;
    /// Keys whose refused write has been logged once already.
    std::set<std::string> _refusalLogged;
};
