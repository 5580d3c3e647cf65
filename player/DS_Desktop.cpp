/*
 * Passes FileDataStore its save folder below the streaming-assets path.
 */
#include "player/DS_Desktop.h"

#include "shell/GameConst.h"

DS_Desktop::DS_Desktop(const std::filesystem::path& streamingAssetsPath)
    : FileDataStore(streamingAssetsPath / Framework::GameConst::FOLDER_NAME, false) {}
