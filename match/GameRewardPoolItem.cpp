/*
 * Runs the jackpot's entrance as a chain: drop to the centre, count up to the starting gold, then
 * move and scale to rest. The end of the chain notifies the owner and starts the growth loop,
 * which asks GrowCallback for new amounts and animates the counter between them. Stop ends
 * whichever of these is running, and disabling the component does the same. Payouts are separate:
 * GetReward hands the coins to the seat's panel and leaves goldNum alone.
 */
#include "match/GameRewardPoolItem.h"

#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/TransformTweens.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "match/PlayerInfoItem.h"
#include "match/rules/MatchTimings.h"

namespace {

/// How far above or below the jar a payout's curves bend (canvas units).
constexpr float kPayoutBendHeight = 350;

}  // namespace

void GameRewardPoolItem::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<GameRewardPoolItem>("GameRewardPoolItem")
        .Bind("GoldNumText", &GameRewardPoolItem::GoldNumText)
        .BindOptional("Jar", &GameRewardPoolItem::Jar)
        .BindOptional("endEffect", &GameRewardPoolItem::endEffect);
}

void GameRewardPoolItem::RemapReferences(const engine::CloneMap& map) {
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
    tween = {};
    sequence = {};
    cM = {};
}

// The entrance moves from `tween` to `sequence` and growth runs in `cM`, so all three have to be
// ended.
void GameRewardPoolItem::Stop() {
    tween.Kill();
    sequence.Kill();
    cM.Stop();
}

void GameRewardPoolItem::ShowGold(int value) {
    if (GoldNumText) GoldNumText->SetNumber(value, "N0");
}

// Stopping first makes it usable during a running entrance. goldNum takes the starting amount at
// once, while the text starts at 0 and catches up during the count.
void GameRewardPoolItem::Reset() {
    Stop();
    goldNum = RewardPool::kStartGold;
    ShowGold(0);
    engine::Transform* t = GetTransform();
    t->SetLocalPosition({0, MatchTimings::kPoolStartY, 0});
    t->SetLocalScale(
        {MatchTimings::kPoolStartScale, MatchTimings::kPoolStartScale, MatchTimings::kPoolStartScale});
    tween = engine::DOLocalMove(t, {0, 0, 0}, MatchTimings::kPoolDropSeconds).OnComplete([this] {
        tween = engine::ui::DOCounter(GoldNumText, 0, goldNum, MatchTimings::kPoolCountSeconds)
                    .OnComplete([this] {
                        engine::Transform* self = GetTransform();
                        sequence = engine::Sequence::Create(this);
                        sequence
                            .Append(engine::DOLocalMove(self, {0, MatchTimings::kPoolRestY, 0},
                                                        MatchTimings::kPoolSettleSeconds))
                            .Join(engine::DOScale(self, 1.0f, MatchTimings::kPoolSettleSeconds))
                            .AppendCallback([this] {
                                if (endEffect) endEffect->Play();
                                if (ResetOnCompleteCallback) ResetOnCompleteCallback();
                                cM = engine::StartJob(this, UpdateGold());
                            });
                    });
    });
}

// Loops until cM is stopped. It waits before it asks, so the first growth comes a full interval
// after the entrance, and a pass without a GrowCallback simply waits again.
engine::Job GameRewardPoolItem::UpdateGold() {
    engine::Wait wait(MatchTimings::kPoolGrowthIntervalSeconds);
    while (true) {
        co_await wait;
        if (!GrowCallback) continue;
        const RewardPool::Growth growth = GrowCallback();
        goldNum = growth.to;
        // Two counts running together would both write the same text.
        tween.Kill();
        tween =
            engine::ui::DOCounter(GoldNumText, growth.from, growth.to, MatchTimings::kPoolGrowthCountSeconds);
    }
}

void GameRewardPoolItem::GetReward(PlayerInfoItem* playerInfoItem, int amount) {
    if (!playerInfoItem || amount <= 0) return;
    // The coins leave from the jar, beside the counter, and bend through a point well above it for
    // a seat level with the pool or higher, well below it otherwise, so no coin passes over the
    // counter while it still shows the amount.
    const engine::Vector3 p = (Jar ? Jar : GetTransform())->GetPosition();
    const engine::Vector2 target = playerInfoItem->FlyTarget();
    // With the jar at y 100, a target at y 400 bends the curve through y 450, and one at y -300
    // through y -250. A target at the jar's own height counts as above.
    const float side = target.y >= p.y ? 1.0f : -1.0f;
    const engine::Vector2 via{p.x, p.y + side * kPayoutBendHeight};
    playerInfoItem->AddItem(ItemInfo(ItemType::Coin, amount), {p.x, p.y}, via);
}
