/*
 * Lends out copies of the template at the front of the pool. Get removes an entry as it lends the
 * object and Collect appends it again, so the copy returned earliest is reused first.
 */
#include "shell/PoolManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "shell/MyLog.h"

namespace Framework {

engine::GameObject* PoolManager::Get() {
    engine::GameObject* pattern = pool.empty() ? nullptr : pool.front().Get();
    if (!pattern) {
        MyLog::LogError("PoolManager: no template on " + GetName());
        return nullptr;
    }
    // Copies destroyed elsewhere drop out instead of being handed out again.
    while (pool.size() > 1) {
        engine::GameObject* obj = pool[1].Get();
        // Erased before the check, so dead entries leave too and the loop is sure to end.
        pool.erase(pool.begin() + 1);
        if (obj && !obj->IsDestroying()) {
            obj->SetActive(true);
            return obj;
        }
    }
    // A new copy is not entered in the pool here; it joins when Collect receives it.
    engine::GameObject* copy = engine::Object::Instantiate(pattern, pattern->GetTransform()->GetParent());
    copy->SetActive(true);
    return copy;
}

void PoolManager::Collect(engine::GameObject* obj) {
    if (!obj) {
        MyLog::LogWarning("PoolManager: nothing to collect");
        return;
    }
    const engine::ObjectRef ref(obj);
    if (std::find(pool.begin(), pool.end(), ref) == pool.end()) pool.push_back(ref);
    obj->SetActive(false);
}

void PoolManager::ResetAll() {
    for (const engine::ObjectRef& ref : pool) {
        if (engine::GameObject* obj = ref.Get()) obj->SetActive(false);
    }
}

void PoolManager::RemapReferences(const engine::CloneMap& map) {
    // Points the pool at the clone's objects, so two managers do not lend out the same ones.
    for (engine::ObjectRef& ref : pool) ref = engine::ObjectRef(map.Remap(ref.Get()));
}

}  // namespace Framework
