/*
 * Answers which paths a pack holds and loads an asset's parts through the asset system, which must
 * outlive the pack because only a pointer to it is kept.
 */
#include "engine/assets/AssetPack.h"

#include <filesystem>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/SpriteAtlas.h"

namespace engine {

AssetPack::AssetPack(std::string name, std::vector<std::string> assetPaths, AssetSystem& system)
    : _name(std::move(name)), _assetPaths(std::move(assetPaths)), _system(&system) {
    _lookup.insert(_assetPaths.begin(), _assetPaths.end());
}

bool AssetPack::Contains(std::string_view assetPath) const {
    return _lookup.contains(std::string(assetPath));
}

std::vector<SubAsset> AssetPack::LoadAllSubAssets(std::string_view assetName) const {
    std::string sheet, picture, other;
    for (const std::string& path : _assetPaths) {
        const std::filesystem::path p(path);
        if (p.stem().string() != assetName) continue;
        const std::string ext = p.extension().string();
        // The first path of each kind wins, and the folder plays no part in the match.
        if (ext == ".json" && sheet.empty()) {
            sheet = path;
        } else if (ext == ".png" && picture.empty()) {
            picture = path;
        } else if (other.empty()) {
            other = path;
        }
    }
    std::vector<SubAsset> parts;
    if (!sheet.empty()) {
        // A sheet goes before a picture of the same name, as "hero.json" before "hero.png"; if it
        // fails to load, the picture is tried.
        if (auto atlas = _system->LoadAtlas(sheet)) {
            parts.push_back({atlas->Page()->Name(), nullptr});
            for (const auto& sprite : atlas->Sprites()) parts.push_back({sprite->name, sprite});
            return parts;
        }
    }
    if (!picture.empty()) {
        if (auto sprite = _system->LoadSprite(picture)) parts.push_back({sprite->name, sprite});
        // A picture that fails to load ends the search with an empty list.
        return parts;
    }
    if (!other.empty() && _system->Exists(other)) parts.push_back({std::string(assetName), nullptr});
    return parts;
}

}  // namespace engine
