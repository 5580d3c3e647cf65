/*
 * Routes a won reward either to a receiver's two functions or, where a function is not set, to the
 * player's wallet and the flying icons. Crediting changes the balance and showing only presents
 * it, so callers use CreditNow first and ShowCredited later.
 */
#include "economy/RewardViewData.h"

#include "economy/FXManager.h"
#include "engine/Object.h"
#include "match/PlayerInfoItem.h"
#include "player/PlayerSystem.h"

RewardViewData RewardViewData::ForPanel(PlayerInfoItem* panel) {
    RewardViewData receiver;
    if (!panel) return receiver;
    // The functions may be called after the panel is destroyed, so they hold a reference that is
    // checked on each call instead of the raw pointer.
    engine::Ref<PlayerInfoItem> ref(panel);
    receiver.Credit = [ref](const ItemInfo& item) {
        if (PlayerInfoItem* live = ref.Get()) live->CreditItem(item);
    };
    receiver.Show = [ref](const ItemInfo& item, engine::Vector2 start) {
        if (PlayerInfoItem* live = ref.Get()) live->ShowCreditedItem(item, start);
    };
    return receiver;
}

RewardViewData RewardViewData::FromScreenData(const std::any& data) {
    if (const auto* given = std::any_cast<RewardViewData>(&data)) return *given;
    // any_cast matches the exact type only, so the panel must be stored as a plain
    // PlayerInfoItem*, not as a pointer to const or to a derived class.
    if (const auto* panel = std::any_cast<PlayerInfoItem*>(&data)) return ForPanel(*panel);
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
