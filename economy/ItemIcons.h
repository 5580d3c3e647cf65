#pragma once

#include <memory>

#include "config/ItemType.h"

namespace engine {
class Sprite;
}

/// The icon of an item kind: the sprite the item table's row names ("<atlas>.spriteatlas/<sprite>").
class ItemIcons {
public:
    /// The icon, or the shared cash or coin picture when the table's sprite cannot be loaded
    /// (logged); null for a kind without any picture.
    static std::shared_ptr<engine::Sprite> Load(ItemType itemType);
    /// The sprite an icon path names, or null.
    static std::shared_ptr<engine::Sprite> LoadPath(const std::string& iconPath);
};
