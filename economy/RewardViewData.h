#pragma once

#include <any>
#include <functional>

#include "engine/Math.h"
#include "player/ItemInfo.h"

/// Who receives the reward of the wheel or the box. The board opens them with the player's panel
/// (a PlayerInfoItem*); `AddItem` then credits the wallet and flies the icons from `start`.
struct RewardViewData {
    std::function<void(const ItemInfo& item, engine::Vector2 start)> AddItem;

    /// From a screen's data: a player panel, a RewardViewData, or anything else (nobody).
    static RewardViewData FromScreenData(const std::any& data);
};
