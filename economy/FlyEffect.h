#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "player/ItemInfo.h"

namespace engine {
class Sprite;
}
namespace Framework {
class PoolManager;
}

/// A burst of reward icons that hop out of the origin and fly along curved paths to the target;
/// the flight reports to FXManager when its last icon has landed. Icons come from the pool on the
/// same object. Several flights may run at once.
class FlyEffect : public engine::Cloneable<FlyEffect> {
public:
    /// One flying icon and its curve parameter, 0 to 1.
    struct ResItem {
        engine::ObjectRef mTransform;
        float moveTime = 0;
    };

    Framework::PoolManager* pool = nullptr;
    /// Icon count range for amounts of 10 or more, upper bound excluded.
    engine::Vector2 countRange{5, 15};
    int32_t createCount = 10;
    /// Seconds over which all icons of one flight appear.
    float generateTime = 1;
    /// How far a path's control point may stray from the midpoint.
    float explosionRadius = 20;
    /// Units per second along the straight line from origin to target.
    float moveSpeed = 150;
    /// Height of each icon's opening hop, in canvas units: a short burst out of the origin.
    float jumpHeight = 60;

    /// A flight of the item's icon. With `via`, the curves bend towards that point instead of the
    /// midpoint and stray from it a quarter as far, so the flight keeps to a route (to pass by
    /// something it must not cover).
    void Play(engine::Vector2 origin, engine::Vector2 target, const ItemInfo& item,
              std::optional<engine::Vector2> via = std::nullopt);
    /// A flight of `num` copies of a picture scaled by `size`.
    void Play(std::shared_ptr<engine::Sprite> sprite, int32_t num, engine::Vector2 origin,
              engine::Vector2 target, engine::Vector2 size,
              std::optional<engine::Vector2> via = std::nullopt);

    /// Icons for an amount: the amount itself up to 9, else drawn from countRange.
    int32_t IconCount(int32_t amount);

    void RemapReferences(const engine::CloneMap& map) override;
    /// Registers the type and its fields for prefab layouts.
    static void RegisterType();

protected:
    void Awake() override;

private:
    struct Flight {
        engine::Vector2 origin;
        engine::Vector2 target;
        int32_t count = 0;
        float time = 0;
        float rate = 0;
        float radius = 0;
        std::optional<ItemInfo> item;
        std::shared_ptr<engine::Sprite> sprite;
        engine::Vector2 size{1, 1};
        std::optional<engine::Vector2> via;
    };

    // The lifecycle's Start stays as the engine's; this one starts a flight.
    using engine::Component::Start;
    void Start(Flight flight, int32_t amount);
    /// Bursts the icons out, then flies them to the target together; tied to this effect's life.
    void Animate(Flight flight);
    engine::GameObject* TakeIcon(const Flight& flight);
    /// Reports the flight's landing to FXManager.
    static void Land(const Flight& flight);

    /// Scatters the icons around their path.
    engine::Random _strayRandom;
};
