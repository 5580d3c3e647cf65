#include "economy/RewardViewData.h"

#include "engine/Object.h"
#include "match/PlayerInfoItem.h"

RewardViewData RewardViewData::FromScreenData(const std::any& data) {
    if (const auto* given = std::any_cast<RewardViewData>(&data)) return *given;
    RewardViewData receiver;
    if (const auto* panel = std::any_cast<PlayerInfoItem*>(&data); panel && *panel) {
        engine::Ref<PlayerInfoItem> ref(*panel);
        receiver.AddItem = [ref](const ItemInfo& item, engine::Vector2 start) {
            if (PlayerInfoItem* live = ref.Get()) live->AddItem(item, start);
        };
    }
    return receiver;
}
