/*
 * Finds the sprite for an item kind through its config row, loading it either as a single sprite
 * or from an atlas, and falls back to fixed common icons for cash and coins.
 */
#include "economy/ItemIcons.h"

#include <string>

#include "config/ConfigHelper.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/SpriteAtlas.h"
#include "shell/MyLog.h"

namespace {

constexpr std::string_view kAtlasMark = ".spriteatlas/";

std::shared_ptr<engine::Sprite> FromSheet(const std::string& atlasPath, const std::string& spriteName) {
    auto atlas = engine::AssetSystem::Get().LoadAtlas(atlasPath);
    return atlas ? atlas->Find(spriteName) : nullptr;
}

}  // namespace

std::shared_ptr<engine::Sprite> ItemIcons::LoadPath(const std::string& iconPath) {
    // "A.spriteatlas/b" splits into atlas "A" and sprite "b"; the mark itself belongs to neither
    // part.
    const auto mark = iconPath.find(kAtlasMark);
    if (mark == std::string::npos) return engine::AssetSystem::Get().LoadSprite(iconPath);
    return FromSheet(iconPath.substr(0, mark), iconPath.substr(mark + kAtlasMark.size()));
}

std::shared_ptr<engine::Sprite> ItemIcons::Load(ItemType itemType) {
    const VekConfig::ItemDefine* row = ConfigHelper::tableConfig().GetItemByItemType(itemType);
    if (row) {
        if (auto sprite = LoadPath(row->Icon)) return sprite;
        Framework::MyLog::LogWarning("Item icon missing: " + row->Icon);
    }
    // Reached both without a row and when the row's icon fails to load. Other kinds give null,
    // which callers must accept.
    if (itemType == ItemType::Cash) return FromSheet("Assets/AssetBundle/Atlas/Common", "icon_cash");
    if (itemType == ItemType::Coin) return FromSheet("Assets/AssetBundle/Atlas/Common", "icon_coin");
    return nullptr;
}
