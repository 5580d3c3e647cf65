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
    /// Whether the directory existed; creates it (and logs that) when it did not.
    static bool CheckAndCreateFloder(const std::filesystem::path& path);
    /// Deletes the directory with everything in it.
    static void DeleteDirectory(const std::filesystem::path& path);
    /// Deletes the files directly inside `path`, or only the one called `name` when a name is given.
    static void DeleteFolderFiles(const std::filesystem::path& path,
                                  std::optional<std::string> name = std::nullopt);

    /// The temporary file that WriteFileAtomic writes before its rename.
    static std::filesystem::path TempPathFor(const std::filesystem::path& path);
    /// The two halves of WriteFileAtomic: write and flush the temporary file, then rename it.
    static bool WriteAndFlush(const std::filesystem::path& path, std::string_view content);
    static bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);
};
