/*
 * Plays a reward flight in two stages: icons from a pool hop out of the origin one after another,
 * then all travel to the target on their own curves. Both Play overloads fill a Flight, Start
 * computes its count and timing, and Animate runs a burst tween whose completion starts the travel
 * tween. At the end the icons return to the pool and Land reports to FXManager. Each flight holds
 * its own state, so overlapping ones share only the pool, the random stream and the settings.
 */
#include "economy/FlyEffect.h"

#include <cmath>

#include "economy/FXManager.h"
#include "economy/ItemIcons.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/TransformTweens.h"
#include "engine/Tween.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "shell/MyLog.h"
#include "shell/PoolManager.h"
#include "shell/VectorTools.h"

namespace {

engine::Vector3 In3D(engine::Vector2 p) {
    return {p.x, p.y, 0};
}

/// How far a flight through a given point strays from it, as a share of the explosion radius.
constexpr float kViaStrayShare = 0.25f;

}  // namespace

void FlyEffect::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<FlyEffect>("FlyEffect")
        .Field("countRange", &FlyEffect::countRange)
        .Field("createCount", &FlyEffect::createCount)
        .Field("generateTime", &FlyEffect::generateTime)
        .Field("explosionRadius", &FlyEffect::explosionRadius)
        .Field("moveSpeed", &FlyEffect::moveSpeed)
        .Field("jumpHeight", &FlyEffect::jumpHeight);
}

void FlyEffect::RemapReferences(const engine::CloneMap& map) {
    // `pool` is not among the registered fields, so it is remapped by hand; otherwise a clone
    // would keep the pointer it copied.
    pool = map.Remap(pool);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void FlyEffect::Awake() {
    // FXManager holds a single effect, so the one that awakes last replaces any earlier one.
    if (FXManager* manager = FXManager::Instance()) manager->FlyEff = engine::Ref<FlyEffect>(this);
}

int32_t FlyEffect::IconCount(int32_t amount) {
    // Amounts of 0 or less pass through unchanged; Start turns negative ones into 0.
    if (amount <= 9) return amount;
    return engine::Random::Global().Range(static_cast<int>(std::floor(countRange.x)),
                                          static_cast<int>(std::floor(countRange.y)));
}

void FlyEffect::Play(engine::Vector2 origin, engine::Vector2 target, const ItemInfo& item,
                     std::optional<engine::Vector2> via) {
    Flight flight;
    flight.via = via;
    flight.origin = origin;
    flight.target = target;
    flight.item = item;
    // Setting `item` is also what marks an item flight: TakeIcon and Land test it to tell the two
    // kinds apart.
    flight.sprite = ItemIcons::Load(item.itemType);
    Start(std::move(flight), item.itemNum);
}

void FlyEffect::Play(std::shared_ptr<engine::Sprite> sprite, int32_t num, engine::Vector2 origin,
                     engine::Vector2 target, engine::Vector2 size, std::optional<engine::Vector2> via) {
    Flight flight;
    flight.via = via;
    flight.origin = origin;
    flight.target = target;
    // `item` stays empty, so TakeIcon applies `size` and Land reports a picture.
    flight.sprite = std::move(sprite);
    flight.size = size;
    Start(std::move(flight), num);
}

void FlyEffect::Start(Flight flight, int32_t amount) {
    // Looked up on first use and then kept. Without a pool the flight ends here and Land is never
    // reached, so no balance event follows.
    if (!pool) pool = GetComponent<Framework::PoolManager>();
    if (!pool) {
        Framework::MyLog::LogError("FlyEffect: no icon pool");
        return;
    }
    flight.count = std::max(0, IconCount(amount));
    // Records the latest flight's count. The animation reads `flight.count`, so a second flight
    // cannot change the first.
    createCount = flight.count;
    const engine::Vector2 line = flight.target - flight.origin;
    // 300 units at a speed of 150 take 2 seconds. The lower bound on the speed prevents a division
    // by zero.
    flight.time = std::sqrt(line.x * line.x + line.y * line.y) / std::max(moveSpeed, 1e-3f);
    // Ten icons over a `generateTime` of 1 second appear 0.1 seconds apart.
    flight.rate = flight.count > 0 ? generateTime / static_cast<float>(flight.count) : 0;
    flight.radius = explosionRadius;
    Animate(std::move(flight));
}

engine::GameObject* FlyEffect::TakeIcon(const Flight& flight) {
    engine::GameObject* icon = pool->Get();
    if (!icon) return nullptr;
    icon->SetActive(true);
    engine::Transform* t = icon->GetTransform();
    if (t->GetParent() != GetTransform()) t->SetParent(GetTransform(), false);
    // A pooled icon still carries the transform of its last flight. The reset must come before the
    // scale and position are set, or it would wipe them out.
    t->ResetLocal();
    if (auto* image = icon->GetComponent<engine::ui::Image>()) image->sprite = flight.sprite;
    if (!flight.item) t->SetLocalScale({flight.size.x, flight.size.y, 0});
    t->SetPosition(In3D(flight.origin));
    return icon;
}

void FlyEffect::Animate(Flight flight) {
    const engine::Vector3 origin = In3D(flight.origin);
    const engine::Vector3 target = In3D(flight.target);
    // The middle only pulls the curve: it serves as the base of each icon's control point, not as
    // a stop on the way.
    const engine::Vector3 middle = flight.via ? In3D(*flight.via) : (origin + target) * 0.5f;
    const float radius = flight.via ? flight.radius * kViaStrayShare : flight.radius;

    // The icons burst out one every `rate` seconds; half a second after the last interval they
    // travel together. One tween paces the burst: its setter brings out every icon whose moment
    // has come, so the burst needs no wake-up of its own per icon. Each icon's stray comes from
    // this effect's own random stream, so the burst draws nothing from the game's.
    struct Travel {
        // `items` and `controls` run in parallel: entry i of one belongs to entry i of the other,
        // so both must grow together.
        Flight flight;
        std::vector<ResItem> items;
        std::vector<engine::Vector3> controls;
        int32_t next = 0;
    };
    // Shared because the tween callbacks are copies of the lambdas, and all must see the same
    // `next` and lists.
    auto travel = std::make_shared<Travel>();
    travel->flight = std::move(flight);
    // With 10 icons at 0.1 seconds this is 1.5 seconds. The last icon appears at 0.9 and its
    // half-second hop ends at 1.4, before the travel begins.
    const double burstSeconds = static_cast<double>(travel->flight.count) * travel->flight.rate + 0.5;
    auto spawnUpTo = [this, travel, origin, target, middle, radius, burstSeconds](float progress) {
        const Flight& f = travel->flight;
        // A loop, since a slow frame may pass several moments at once. The small tolerance keeps
        // rounding from delaying an icon that is exactly due.
        while (travel->next < f.count &&
               static_cast<double>(travel->next) * f.rate <= progress * burstSeconds + 1e-6) {
            engine::GameObject* icon = TakeIcon(f);
            if (!icon) {
                // When the pool gives nothing, the rest of the burst is abandoned, and the icons
                // already out still fly.
                travel->next = f.count;
                break;
            }
            ++travel->next;
            travel->items.push_back({engine::ObjectRef(icon), 0});
            const engine::Vector2 stray = _strayRandom.InsideUnitCircle() * radius;
            const engine::Vector3 control = middle + engine::Vector3(stray.x, stray.y, 0);
            travel->controls.push_back(control);
            // The hop ends a tenth of the way along the icon's own curve, so it already leans in
            // the direction of its flight.
            engine::DOJump(icon->GetTransform(),
                           Framework::VectorTools::Bezier(origin, control, target, 0.1f), jumpHeight, 1, 0.5f)
                .SetOwner(icon);
        }
    };
    // Brings out the first icon in the calling frame, without waiting for the tween's first
    // update.
    spawnUpTo(0);
    engine::Tween::To([] { return 0.0f; }, spawnUpTo, 1.0f, static_cast<float>(burstSeconds))
        .SetEase(engine::Ease::Linear)
        .SetOwner(this)
        .OnComplete([this, travel, spawnUpTo, origin, target] {
            // Ensures that no icon is left behind before the travel; it does nothing if all are
            // out.
            spawnUpTo(1);
            // The icons travel together, so one tween carries them all: the landing is a known
            // time. A tween counts from the frame that made it, so the icons start at the origin
            // in this frame and land `flight.time` later.
            if (travel->items.empty()) {
                Land(travel->flight);
                return;
            }
            engine::Tween::To([] { return 0.0f; },
                              [travel, origin, target](float t) {
                                  for (size_t i = 0; i < travel->items.size(); ++i) {
                                      travel->items[i].moveTime = t;
                                      // An icon may be destroyed on the way. It is skipped but
                                      // keeps its slot, so the indices still match.
                                      if (engine::GameObject* icon = travel->items[i].mTransform.Get())
                                          icon->GetTransform()->SetPosition(Framework::VectorTools::Bezier(
                                              origin, travel->controls[i], target, t));
                                  }
                              },
                              1.0f, travel->flight.time)
                .SetEase(engine::Ease::Linear)
                .SetOwner(this)
                .OnComplete([this, travel] {
                    // Icons go back to the pool before the landing is reported, so a flight
                    // started in response can reuse them.
                    for (const ResItem& item : travel->items)
                        if (engine::GameObject* icon = item.mTransform.Get()) pool->Collect(icon);
                    travel->items.clear();
                    Land(travel->flight);
                });
        });
}

void FlyEffect::Land(const Flight& flight) {
    // Without a manager there is nobody to tell, and the landing passes silently.
    FXManager* manager = FXManager::Instance();
    if (!manager) return;
    if (flight.item) {
        manager->OnResFlyComplete(true, *flight.item);
    } else {
        manager->OnResFlyCompleteOther(true, flight.sprite);
    }
}
