#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Job.h"
#include "engine/JobHandle.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "match/rules/RewardPool.h"

namespace engine::ui {
class ParticleBurst;
class Text;
}  // namespace engine::ui

class PlayerInfoItem;

/// The match's coin jackpot on the board screen: drops in when a match opens (its end starts the
/// first turn), grows a little every three seconds and pays a seat that completes its collection.
/// The amounts are the rules'; the item shows them.
class GameRewardPoolItem : public engine::Cloneable<GameRewardPoolItem> {
public:
    engine::ui::Text* GoldNumText = nullptr;
    /// The jar beside the counter; payouts leave from it.
    engine::Transform* Jar = nullptr;
    /// Played when the entrance ends.
    engine::ui::ParticleBurst* endEffect = nullptr;
    /// The amount shown last, in coins.
    int goldNum = RewardPool::kStartGold;
    engine::Tween tween;
    engine::Sequence sequence;
    /// The growth loop.
    engine::JobHandle cM;
    /// Runs when the entrance ends.
    std::function<void()> ResetOnCompleteCallback;
    /// One growth step of the pool: the amounts to count between.
    std::function<RewardPool::Growth()> GrowCallback;

    static void RegisterType();

    /// A new match's pool and its entrance.
    void Reset();
    /// Pays `amount` coins to the seat's panel, flown from the pool.
    void GetReward(PlayerInfoItem* playerInfoItem, int amount);
    /// Stops the entrance and the growth.
    void Stop();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnDisable() override { Stop(); }

private:
    engine::Job UpdateGold();
    void ShowGold(int value);
};
