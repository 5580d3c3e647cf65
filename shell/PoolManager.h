#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace Framework {

/// Recycles copies of one template object. `pool` holds the template at index 0 and the free
/// copies after it.
class PoolManager : public engine::Cloneable<PoolManager> {
public:
    std::vector<engine::ObjectRef> pool;

    /// A free copy, activated; a new copy of the template under the template's parent when none is
    /// free. Null (logged) without a template.
    engine::GameObject* Get();
    /// Takes an object back and deactivates it. An object already in the pool, or the template,
    /// is not taken twice.
    void Collect(engine::GameObject* obj);
    /// Deactivates every object of the pool, the template included.
    void ResetAll();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override { ResetAll(); }
};

}  // namespace Framework
