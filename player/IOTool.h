#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// File and directory chores. Failures are logged and reported through the result; nothing throws.
class IOTool {
  public:
    static bool FileExists(const std::filesystem::path& path);
    static bool PathExists(const std::filesystem::path& path);
    /// Writes `content` as the file's whole text, in place.
    static bool WriteFile(const std::filesystem::path& path, std::string_view content);
    /// Writes `content` to a temporary file beside `path`, flushes it to the disk and renames it over
    /// `path`, so a crash at any moment leaves either the old or the new content, never a mixture.
    static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view content);
    /// The whole file, or nothing when it is missing, unreadable or larger than `maxBytes`.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path, size_t maxBytes = SIZE_MAX);

    enum class ReadResult { Ok, Missing, Unreadable, TooLarge };
    /// Reads a regular file whole into `content`. Unreadable covers an open or read error and a path
    /// that is not a regular file (`error` says which); nothing is logged.
    static ReadResult ReadWholeFile(const std::filesystem::path& path, size_t maxBytes, std::string& content,
                                    std::string& error);
    /// Whether the directory existed; creates it (and logs that) when it did not.
    static bool CheckAndCreateFloder(const std::filesystem::path& path);
    /// Deletes the directory with everything in it.
    static void DeleteDirectory(const std::filesystem::path& path);
    /// Deletes the files directly inside `path`, or only the one called `name` when a name is given.
    static void DeleteFolderFiles(const std::filesystem::path& path,
                                  std::optional<std::string> name = std::nullopt);

    /// A temporary file beside `path` that WriteFileAtomic writes before its rename: a name of its
    /// own for every call ("<name>.<process id>-<n>.tmp"), so two writers never share one.
    static std::filesystem::path TempPathFor(const std::filesystem::path& path);
    /// Deletes the temporary files beside saves in `dir` that a process no longer running left
    /// behind (a crash or a kill during a write).
    static void RemoveStaleTempFiles(const std::filesystem::path& dir);
    /// The two halves of WriteFileAtomic: write and flush the temporary file, then rename it.
    static bool WriteAndFlush(const std::filesystem::path& path, std::string_view content);
    static bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);
};
