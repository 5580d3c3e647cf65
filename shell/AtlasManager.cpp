/*
 * Loads sprite sheets from asset packs on demand and answers sprite lookups from a map of maps.
 * LoadSpriteByAtlas calls LoadAtlas first, which returns early for a sheet already in the map. A
 * sheet that fails to load or has no parts gets no entry, so the next lookup tries again.
 */
#include "shell/AtlasManager.h"

#include <filesystem>

#include "engine/assets/AssetSystem.h"
#include "shell/MyLog.h"

namespace Framework {

void AtlasManager::Init() {
    MyLog::LogColor("AtlasManager Init", DebugColorType::Yellow);
}

void AtlasManager::LoadAtlas(const std::string& atlasPath) {
    engine::AssetSystem& assets = engine::AssetSystem::Get();
    if (_atlasDic.count(atlasPath) != 0 || !assets.UsesPacks()) return;
    const auto packName = assets.FindPackFor(atlasPath);
    const engine::AssetPack* pack = packName ? assets.LoadPack(*packName) : nullptr;
    if (!pack) {
        MyLog::LogError("Atlas path error: " + atlasPath);
        return;
    }
    // The pack is asked by bare name: "Atlas/Common.png" becomes "Common".
    const std::string assetName = std::filesystem::path(atlasPath).stem().string();
    const std::vector<engine::SubAsset> parts = pack->LoadAllSubAssets(assetName);
    if (parts.empty()) return;
    auto& sprites = _atlasDic[atlasPath];
    for (const engine::SubAsset& part : parts) {
        // A page that shares a sprite's name must not hide the sprite.
        auto& slot = sprites[part.name];
        // A part with a sprite takes the slot, while one without can only write null over null, so
        // the order of the parts does not matter.
        if (part.sprite || !slot) slot = part.sprite;
    }
}

std::shared_ptr<engine::Sprite> AtlasManager::LoadSpriteByAtlas(
    const VekConfig::AtlasStructure* atlasStructure) {
    if (!atlasStructure) {
        MyLog::LogError("AtlasStructure is null!!");
        return nullptr;
    }
    LoadAtlas(atlasStructure->AtlasPath);
    auto sheet = _atlasDic.find(atlasStructure->AtlasPath);
    if (sheet == _atlasDic.end()) {
        MyLog::LogError("图集不存在 atlas path: " + atlasStructure->AtlasPath);
        return nullptr;
    }
    auto sprite = sheet->second.find(atlasStructure->SpriteName);
    if (sprite == sheet->second.end() || !sprite->second) {
        MyLog::LogError("sprite 不存在 SpriteName: " + atlasStructure->SpriteName);
        return nullptr;
    }
    return sprite->second;
}

void AtlasManager::DisposeAtlas(const std::string& atlasPath) {
    // Sprites already handed out are shared pointers and stay alive with their holders.
    _atlasDic.erase(atlasPath);
}

}  // namespace Framework
