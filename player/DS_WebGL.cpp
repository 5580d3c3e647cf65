/*
 * Passes FileDataStore its save folder below the persistent-data path.
 */
#include "player/DS_WebGL.h"

#include "shell/GameConst.h"

DS_WebGL::DS_WebGL(const std::filesystem::path& persistentDataPath)
    : FileDataStore(persistentDataPath / Framework::GameConst::FOLDER_NAME, true) {}
