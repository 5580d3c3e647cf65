#pragma once

#include <filesystem>

#include "player/FileDataStore.h"

/// Saves in "Saving" below the streaming-assets directory.
class DS_Desktop : public FileDataStore {
  public:
    explicit DS_Desktop(const std::filesystem::path& streamingAssetsPath);
};
