/*
 * Passes FileDataStore its save folder below the persistent-data path.
 */
#include "player/DS_Android.h"

#include "shell/GameConst.h"

DS_Android::DS_Android(const std::filesystem::path& persistentDataPath)
    : FileDataStore(persistentDataPath / Framework::GameConst::FOLDER_NAME, true) {}
