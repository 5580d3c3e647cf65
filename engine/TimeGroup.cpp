#include "engine/TimeGroup.h"

#include <unordered_map>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ObjectLifetime.h"
#include "engine/Transform.h"

namespace engine {
namespace {

struct TimeGroupRegistry {
    std::unordered_map<const GameObject*, std::shared_ptr<TimeGroup>> byRoot;
    bool listening = false;
};

TimeGroupRegistry& Registry() {
    // Never destroyed: objects destroyed during static destruction still report here.
    static auto* registry = new TimeGroupRegistry();
    return *registry;
}

const GameObject* GameObjectOfOwner(const Object* obj) {
    if (!obj) return nullptr;
    if (auto* go = dynamic_cast<const GameObject*>(obj)) return go;
    if (auto* c = dynamic_cast<const Component*>(obj)) return c->GetGameObject();
    return nullptr;
}

}  // namespace

std::shared_ptr<TimeGroup> TimeGroup::Attach(GameObject* root) {
    if (!root) return nullptr;
    TimeGroupRegistry& registry = Registry();
    if (!registry.listening) {
        registry.listening = true;
        ObjectLifetime::AddDestroyListener([](const Object* obj) {
            TimeGroupRegistry& r = Registry();
            if (r.byRoot.empty()) return;
            if (auto* go = dynamic_cast<const GameObject*>(obj)) Release(go);
        });
    }
    Release(root);
    auto group = std::make_shared<TimeGroup>();
    registry.byRoot[root] = group;
    return group;
}

void TimeGroup::Detach(GameObject* root) {
    Release(root);
}

void TimeGroup::Release(const GameObject* root) {
    TimeGroupRegistry& registry = Registry();
    auto it = registry.byRoot.find(root);
    if (it == registry.byRoot.end()) return;
    // Work that still holds the group runs on with the clock: nothing advances a released group.
    it->second->_paused = false;
    it->second->_frozen = false;
    registry.byRoot.erase(it);
}

std::shared_ptr<TimeGroup> TimeGroup::Find(const Object* obj) {
    const TimeGroupRegistry& registry = Registry();
    if (registry.byRoot.empty()) return nullptr;
    for (const GameObject* go = GameObjectOfOwner(obj); go;) {
        auto it = registry.byRoot.find(go);
        if (it != registry.byRoot.end()) return it->second;
        const Transform* parent = go->GetTransform()->GetParent();
        go = parent ? parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

double TimeGroup::TimeFor(const Object* obj) {
    const std::shared_ptr<TimeGroup> group = Find(obj);
    return group ? group->GetTime() : Clock::Current().GetTime();
}

float TimeGroup::DeltaTimeFor(const Object* obj) {
    const std::shared_ptr<TimeGroup> group = Find(obj);
    return group ? group->GetDeltaTime() : Clock::Current().GetDeltaTime();
}

double TimeGroup::GetTime() const {
    return Clock::Current().GetTime() - _pausedSeconds;
}

float TimeGroup::GetDeltaTime() const {
    return _frozen ? 0.0f : Clock::Current().GetDeltaTime();
}

void TimeGroup::BeginFrameAll(double delta) {
    for (auto& [root, group] : Registry().byRoot) {
        group->_frozen = group->_paused;
        if (group->_frozen) group->_pausedSeconds += delta;
    }
}

}  // namespace engine
