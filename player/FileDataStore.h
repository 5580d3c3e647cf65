#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "player/IDataStore.h"

/// The one file-based implementation behind every platform's back end: one encrypted file per key
/// in the directory `path`, written through a flushed temporary file and a rename.
class FileDataStore : public IDataStore {
  public:
    /// Save files larger than this are not read: no record of the game comes near it.
    static constexpr size_t kMaxFileBytes = 16u << 20;

    std::optional<std::string> Read(const std::string& key) override;
    bool Write(const std::string& key, std::string_view value) override;
    bool IsFileExist(const std::string& key) override;
    void MoveAside(const std::string& key, std::string_view reason) override;
    std::set<std::string> UnreadableKeys() const override { return _unreadable; }

    std::filesystem::path FilePath(const std::string& key) const;
    const std::filesystem::path& Directory() const { return path; }

  protected:
    /// `skipWhenPathEmpty`: the mobile back ends skip a write whose file path is empty.
    FileDataStore(std::filesystem::path directory, bool skipWhenPathEmpty);

    /// Puts the flushed temporary file in place of the save file.
    virtual bool Commit(const std::filesystem::path& temp, const std::filesystem::path& file);

    std::filesystem::path path;

  private:
    bool _skipWhenPathEmpty;
    bool _cleanedTemps = false;
    std::set<std::string> _unreadable;
    /// Keys whose refused write has been logged once already.
    std::set<std::string> _refusalLogged;
};
