#include "economy/FlyEffect.h"

#include <cmath>
#include <limits>

#include "economy/FXManager.h"
#include "economy/ItemIcons.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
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
    pool = map.Remap(pool);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void FlyEffect::Awake() {
    if (FXManager* manager = FXManager::Instance()) manager->FlyEff = engine::Ref<FlyEffect>(this);
}

int32_t FlyEffect::IconCount(int32_t amount) {
    if (amount <= 9) return amount;
    return engine::Random::Global().Range(static_cast<int>(std::floor(countRange.x)),
                                          static_cast<int>(std::floor(countRange.y)));
}

void FlyEffect::Play(engine::Vector2 origin, engine::Vector2 target, const ItemInfo& item) {
    Flight flight;
    flight.origin = origin;
    flight.target = target;
    flight.item = item;
    flight.sprite = ItemIcons::Load(item.itemType);
    Start(std::move(flight), item.itemNum);
}

void FlyEffect::Play(std::shared_ptr<engine::Sprite> sprite, int32_t num, engine::Vector2 origin,
                     engine::Vector2 target, engine::Vector2 size) {
    Flight flight;
    flight.origin = origin;
    flight.target = target;
    flight.sprite = std::move(sprite);
    flight.size = size;
    Start(std::move(flight), num);
}

void FlyEffect::Start(Flight flight, int32_t amount) {
    if (!pool) pool = GetComponent<Framework::PoolManager>();
    if (!pool) {
        Framework::MyLog::LogError("FlyEffect: no icon pool");
        return;
    }
    flight.count = std::max(0, IconCount(amount));
    createCount = flight.count;
    const engine::Vector2 line = flight.target - flight.origin;
    flight.time = std::sqrt(line.x * line.x + line.y * line.y) / std::max(moveSpeed, 1e-3f);
    flight.rate = flight.count > 0 ? generateTime / static_cast<float>(flight.count) : 0;
    flight.radius = explosionRadius;
    // Bound to the effect's lifetime only: a flight in progress ends even while the bar is hidden.
    engine::StartJob(this, Animate(std::move(flight)), engine::JobBinding::OwnerLifetime);
}

engine::GameObject* FlyEffect::TakeIcon(const Flight& flight) {
    engine::GameObject* icon = pool->Get();
    if (!icon) return nullptr;
    icon->SetActive(true);
    engine::Transform* t = icon->GetTransform();
    if (t->GetParent() != GetTransform()) t->SetParent(GetTransform(), false);
    t->ResetLocal();
    if (auto* image = icon->GetComponent<engine::ui::Image>()) image->sprite = flight.sprite;
    if (!flight.item) t->SetLocalScale({flight.size.x, flight.size.y, 0});
    t->SetPosition(In3D(flight.origin));
    return icon;
}

engine::Job FlyEffect::Animate(Flight flight) {
    std::vector<ResItem> items;
    std::vector<engine::Vector3> controls;
    const float mvSpeed = flight.time > 0 ? 1.0f / flight.time : std::numeric_limits<float>::max();
    const engine::Vector3 origin = In3D(flight.origin);
    const engine::Vector3 target = In3D(flight.target);
    const engine::Vector3 middle = (origin + target) * 0.5f;

    for (int32_t i = 0; i < flight.count; ++i) {
        engine::GameObject* icon = TakeIcon(flight);
        if (!icon) break;
        items.push_back({engine::ObjectRef(icon), 0});
        const engine::Vector2 stray = engine::Random::Global().InsideUnitCircle() * flight.radius;
        const engine::Vector3 control = middle + engine::Vector3(stray.x, stray.y, 0);
        controls.push_back(control);
        engine::DOJump(icon->GetTransform(), Framework::VectorTools::Bezier(origin, control, target, 0.1f),
                       jumpHeight, 1, 0.5f)
            .SetOwner(icon);
        co_await engine::Wait(flight.rate);
    }
    co_await engine::Wait(0.5);

    while (!items.empty()) {
        const float step = mvSpeed * engine::Clock::Current().GetDeltaTime();
        for (size_t i = 0; i < items.size();) {
            engine::GameObject* icon = items[i].mTransform.Get();
            if (icon)
                icon->GetTransform()->SetPosition(
                    Framework::VectorTools::Bezier(origin, controls[i], target, items[i].moveTime));
            items[i].moveTime += step;
            if (!icon || items[i].moveTime >= 1) {
                if (icon) pool->Collect(icon);
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
                controls.erase(controls.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        co_await engine::NextFrame();
    }

    FXManager* manager = FXManager::Instance();
    if (!manager) co_return;
    if (flight.item) {
        manager->OnResFlyComplete(true, *flight.item);
    } else {
        manager->OnResFlyCompleteOther(true, flight.sprite);
    }
}
