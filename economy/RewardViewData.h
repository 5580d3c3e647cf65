#pragma once

#include <functional>

#include "engine/Math.h"
#include "player/ItemInfo.h"

/// What the board opens the wheel and the box with: the player panel that receives the reward.
/// `AddItem` credits the wallet and flies the icons from `start` (the panel's own AddItem).
struct RewardViewData {
    std::function<void(const ItemInfo& item, engine::Vector2 start)> AddItem;
};
