#include "player/DS_WebGL.h"

#include "engine/backend/BrowserPlatform.h"
#include "shell/GameConst.h"

DS_WebGL::DS_WebGL(const std::filesystem::path& persistentDataPath)
    : FileDataStore(persistentDataPath / Framework::GameConst::FOLDER_NAME, true) {}

bool DS_WebGL::Commit(const std::filesystem::path& temp, const std::filesystem::path& file) {
    if (!FileDataStore::Commit(temp, file)) return false;
    engine::browser::FlushStorage();
    return true;
}

void DS_WebGL::MoveAside(const std::string& key, std::string_view reason) {
    FileDataStore::MoveAside(key, reason);
    engine::browser::FlushStorage();
}
