#pragma once

#include <filesystem>

#include "player/FileDataStore.h"

/// Saves in "Saving" below the persistent-data directory, as on Android.
class DS_WebGL : public FileDataStore {
  public:
    explicit DS_WebGL(const std::filesystem::path& persistentDataPath);
};
