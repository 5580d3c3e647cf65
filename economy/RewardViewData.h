#pragma once

#include <any>
#include <functional>

#include "engine/Math.h"
#include "player/ItemInfo.h"

/// Who receives the reward of the wheel or the box. The board opens them with a receiver that hands
/// the reward to the player's panel (PlayerInfoItem::RewardReceiver).
/// A screen credits the reward the moment it is won (`Credit`), so that a save made while the screen
/// still shows it already holds it, and flies it to its counters at the end (`Show`).
struct RewardViewData {
    /// Puts the reward where it belongs at once.
    std::function<void(const ItemInfo& item)> Credit;
    /// Flies the icons of a credited reward from `start` and brings the counters up to date.
    std::function<void(const ItemInfo& item, engine::Vector2 start)> Show;

    /// From a screen's data: a RewardViewData, or anything else (nobody).
    static RewardViewData FromScreenData(const std::any& data);

    /// Credits `item`: to the receiver, or without one straight to the wallet.
    void CreditNow(const ItemInfo& item) const;
    /// Shows a credited `item`: through the receiver, or without one as a flight to the top bar.
    void ShowCredited(const ItemInfo& item, engine::Vector2 start) const;
};
