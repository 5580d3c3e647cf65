#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "config/ItemType.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "player/ItemInfo.h"
#include "shell/MonoSingleton.h"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

class FlyEffect;

/// Starts reward flights from where a reward was won to the counter of its kind, and announces the
/// balance change when the last icon of a flight has landed. Never changes balances itself.
class FXManager : public Framework::MonoSingleton<FXManager> {
public:
    /// Landing points by kind; the top bar sets them when it is created.
    engine::ObjectRef CashPoint;
    engine::ObjectRef CoinPoint;
    engine::ObjectRef LifePoint;
    engine::ObjectRef BoxPoint;
    engine::ObjectRef WheelPoint;
    /// The icon effect; it registers itself here when it is created.
    engine::Ref<FlyEffect> FlyEff;

    /// Each entry in order, as DoFly(ItemInfo(kind, amount), startPos, false).
    void DoFly(const std::map<ItemType, int32_t>& dic, engine::Vector2 startPos);
    /// Sums the amounts of each kind (kinds in order of first appearance), then flies each kind.
    void DoFly(const std::vector<ItemInfo>& items, engine::Vector2 startPos);
    /// Flies the item to its kind's counter; nothing for an amount of 0 or less or a card.
    /// `autoClose` has no effect.
    void DoFly(const ItemInfo& item, engine::Vector2 startPos, bool autoClose);
    /// Flies cash, coins or lives to `endPos`; nothing for other kinds or an amount of 0 or less.
    /// `via`: see FlyEffect::Play.
    void DoFly(const ItemInfo& item, engine::Vector2 startPos, engine::Vector2 endPos, bool autoClose,
               std::optional<engine::Vector2> via = std::nullopt);

    void DoFlyCash(engine::Vector2 startPos, const ItemInfo& item);
    void DoFlyCoin(engine::Vector2 startPos, const ItemInfo& item);
    void DoFlyLife(engine::Vector2 startPos, const ItemInfo& item);
    void DoFlyWheel(engine::Vector2 startPos, const ItemInfo& item);
    void DoFlyBox(engine::Vector2 startPos, const ItemInfo& item);
    void DoFlyCash(const ItemInfo& item, engine::Vector2 startPos, engine::Vector2 endPos,
                   std::optional<engine::Vector2> via = std::nullopt);
    void DoFlyCoin(const ItemInfo& item, engine::Vector2 startPos, engine::Vector2 endPos,
                   std::optional<engine::Vector2> via = std::nullopt);
    void DoFlyLife(const ItemInfo& item, engine::Vector2 startPos, engine::Vector2 endPos,
                   std::optional<engine::Vector2> via = std::nullopt);
    /// Flies `num` copies (at most the icon count rule allows) of a picture, scaled by `size`.
    void DoFlyOther(std::shared_ptr<engine::Sprite> sprite, int32_t num, engine::Vector2 startPos,
                    engine::Vector2 endPos, engine::Vector2 size,
                    std::optional<engine::Vector2> via = std::nullopt);

    /// The landing of an item flight: the balance event of the item's kind and, for cash and
    /// coins, the top bar's plus-amount label. Acts only when `isEnd`.
    void OnResFlyComplete(bool isEnd, const ItemInfo& item);
    /// The landing of a picture flight; nothing follows from it.
    void OnResFlyCompleteOther(bool isEnd, const std::shared_ptr<engine::Sprite>& sprite);

    /// The world position of a transform in the plane.
    static engine::Vector2 PositionOf(const engine::Transform* transform);

private:
    /// A flight to a landing point; logged and skipped when the point or the effect is missing.
    void FlyTo(const engine::ObjectRef& point, const char* pointName, engine::Vector2 startPos,
               const ItemInfo& item);
    FlyEffect* Effect(const char* what);
};
