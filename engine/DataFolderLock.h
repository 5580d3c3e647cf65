#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// An exclusive lock on "<folder>/quadrace.lock", held for the object's life, so one game at a time
/// works on a data folder: two would overwrite each other's saves. The operating system drops the
/// lock when the process ends, however it ends.
class DataFolderLock {
  public:
    static constexpr const char* kFileName = "quadrace.lock";

    /// The lock, or nothing when another process holds it or the lock file cannot be made; `error`
    /// then says which, in words for the player.
    static std::optional<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& error);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

  private:
    explicit DataFolderLock(int fd) : _fd(fd) {}
    int _fd = -1;
};

}  // namespace engine
