#include "economy/RewardViewData.h"

#include "economy/FXManager.h"
#include "player/PlayerSystem.h"

RewardViewData RewardViewData::FromScreenData(const std::any& data) {
    if (const auto* given = std::any_cast<RewardViewData>(&data)) return *given;
    return {};
}

void RewardViewData::CreditNow(const ItemInfo& item) const {
    if (Credit) {
        Credit(item);
        return;
    }
    PlayerSystem::Instance().AddItem(item);
}

void RewardViewData::ShowCredited(const ItemInfo& item, engine::Vector2 start) const {
    if (Show) {
        Show(item, start);
        return;
    }
    if (FXManager* fx = FXManager::Instance()) fx->DoFly(item, start, true);
}
