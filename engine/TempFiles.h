#pragma once

#include <filesystem>

namespace engine {

/// Names for the temporary files that an atomic write puts beside its target before the rename.
class TempFiles {
  public:
    /// "<name>.<process id>-<n>.tmp" beside `target`, with n counting up in this process: two
    /// processes, or two writes of one process, never share a temporary file.
    static std::filesystem::path UniquePathFor(const std::filesystem::path& target);
    /// Deletes the temporary files in `dir` named as above whose process has ended, or which this
    /// process left behind: main-thread writers finish before they return, so none is in use. Files
    /// of another running process are left alone.
    static void RemoveStale(const std::filesystem::path& dir);
};

}  // namespace engine
