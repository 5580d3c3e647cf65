#include "player/RewardItem.h"

#include "config/ConfigHelper.h"
#include "engine/Platform.h"

void RewardItem::SetData(const ItemInfo& itemInfo, bool showAddMark) {
    // The whole amount, not through a float: cash from 2^24 hundredths up would lose its last digits.
    const VekConfig::ItemDefine* row = ConfigHelper::tableConfig().GetItemByItemType(itemInfo.itemType);
    iconPath = row ? row->Icon : std::string();
    numText = FormatAmount(itemInfo.itemType, itemInfo.itemNum, showAddMark);
}

void RewardItem::SetData(ItemType itemType, float itemNum, bool showAddMark) {
    const VekConfig::ItemDefine* row = ConfigHelper::tableConfig().GetItemByItemType(itemType);
    // An item kind without a table row leaves the icon path empty.
    iconPath = row ? row->Icon : std::string();
    numText = FormatAmount(itemType, itemNum, showAddMark);
}

std::string RewardItem::FormatAmount(ItemType itemType, int32_t itemNum, bool showAddMark) {
    const std::string amount = itemType == ItemType::Cash
                                   ? engine::Platform::FormatHundredths(itemNum)
                                   : engine::Platform::FormatNumber(static_cast<double>(itemNum), "N0");
    return showAddMark ? "+" + amount : amount;
}

std::string RewardItem::FormatAmount(ItemType itemType, float itemNum, bool showAddMark) {
    // Cash 1250 is formatted as 12.5 with two decimals, another kind as 1250 with none.
    const std::string amount = itemType == ItemType::Cash ? engine::Platform::FormatNumber(
                                                                static_cast<double>(itemNum) / 100.0, "N2")
                                                          : engine::Platform::FormatNumber(itemNum, "N0");
    return showAddMark ? "+" + amount : amount;
}
