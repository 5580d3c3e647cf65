#pragma once

#include <map>
#include <memory>
#include <string>

#include "config/AtlasStructure.h"
#include "shell/Singleton.h"

namespace engine {
class Sprite;
}

namespace Framework {

/// Sprite sheets loaded from the asset packs, and their sprites by (sheet, sprite) name.
class AtlasManager : public Singleton<AtlasManager> {
public:
    void Init();
    /// Loads the sheet at `atlasPath` once; only while the asset system reads from packs.
    void LoadAtlas(const std::string& atlasPath);
    /// The sprite `SpriteName` of the sheet `AtlasPath`, loading the sheet if needed; null (logged)
    /// when the structure, the sheet or the sprite is missing.
    std::shared_ptr<engine::Sprite> LoadSpriteByAtlas(const VekConfig::AtlasStructure* atlasStructure);
    std::shared_ptr<engine::Sprite> LoadSpriteByAtlas(const VekConfig::AtlasStructure& atlasStructure) {
        return LoadSpriteByAtlas(&atlasStructure);
    }
    /// Forgets a loaded sheet.
    void DisposeAtlas(const std::string& atlasPath);

    bool IsLoaded(const std::string& atlasPath) const { return _atlasDic.count(atlasPath) != 0; }

private:
    friend class Singleton<AtlasManager>;
    AtlasManager() = default;

    /// Sheet path -> sprite name -> sprite; parts of a sheet that are no sprite map to null.
    std::map<std::string, std::map<std::string, std::shared_ptr<engine::Sprite>>> _atlasDic;
};

}  // namespace Framework
