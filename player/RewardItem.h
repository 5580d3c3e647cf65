#pragma once

#include <cstdint>
#include <string>

#include "config/ItemType.h"
#include "engine/Component.h"
#include "player/ItemInfo.h"

/// A reward label: the item's icon and its amount. Holds what the label shows; the icon image and
/// the amount text draw `iconPath` and `numText`.
class RewardItem : public engine::Cloneable<RewardItem> {
  public:
    void SetData(const ItemInfo& itemInfo, bool showAddMark);
    /// Icon from the item table's row of `itemType`; amount text as FormatAmount writes it.
    void SetData(ItemType itemType, float itemNum, bool showAddMark);

    /// Cash (counted in hundredths) as "N2" of the amount divided by 100, every other kind as "N0",
    /// in the device's number culture; "+" in front when asked.
    static std::string FormatAmount(ItemType itemType, float itemNum, bool showAddMark);
    /// The same from a whole amount, exact for every value.
    static std::string FormatAmount(ItemType itemType, int32_t itemNum, bool showAddMark);

    std::string iconPath;
    std::string numText;
};
