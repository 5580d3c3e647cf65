#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class AssetSystem;

/// One part of an asset, as a pack hands it out: a sprite, or something else (a sheet's texture
/// page, a sound) with no sprite.
struct SubAsset {
    std::string name;
    std::shared_ptr<Sprite> sprite;
};

/// A group of assets of the built asset tree (one top folder below "Assets/AssetBundle/").
class AssetPack {
public:
    AssetPack(std::string name, std::vector<std::string> assetPaths, AssetSystem& system);

    const std::string& Name() const { return _name; }
    /// The asset paths the pack holds, in index order.
    const std::vector<std::string>& AssetPaths() const { return _assetPaths; }
    bool Contains(std::string_view assetPath) const;

    /// The parts of the asset whose file name without extension is `assetName`: for a sprite sheet
    /// its page (no sprite) and then its sprites, for a picture its one sprite, for anything else one
    /// entry without a sprite. Empty when the pack holds no such asset or it cannot be loaded.
    std::vector<SubAsset> LoadAllSubAssets(std::string_view assetName) const;

private:
    std::string _name;
    std::vector<std::string> _assetPaths;
    std::unordered_set<std::string> _lookup;
    AssetSystem* _system;
};

}  // namespace engine
