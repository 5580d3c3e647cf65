#pragma once

#include <filesystem>

#include "player/FileDataStore.h"

/// Saves in "Saving" below the persistent-data directory, as on Android. In a web page that folder
/// lives in memory, so every save that lands, and every damaged file moved aside, is also copied
/// to the browser's store at once: a reload or a closed tab keeps it.
class DS_WebGL : public FileDataStore {
  public:
    explicit DS_WebGL(const std::filesystem::path& persistentDataPath);

    void MoveAside(const std::string& key, std::string_view reason) override;

  protected:
    bool Commit(const std::filesystem::path& temp, const std::filesystem::path& file) override;
};
