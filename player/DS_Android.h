#pragma once

#include <filesystem>

#include "player/FileDataStore.h"

/// The back end the game uses: saves in "Saving" below the persistent-data directory.
class DS_Android : public FileDataStore {
  public:
    explicit DS_Android(const std::filesystem::path& persistentDataPath);
};
