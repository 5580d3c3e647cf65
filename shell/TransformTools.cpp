#include "shell/TransformTools.h"

#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace Framework {

void TransformTools::TransformReset(engine::Transform* trans) {
    if (trans) trans->ResetLocal();
}

void TransformTools::TransformReset(engine::GameObject* obj) {
    if (obj) TransformReset(obj->GetTransform());
}

void TransformTools::TransSetParent(engine::Transform* trans, engine::Transform* target, bool worldStays) {
    if (!trans || !target) {
        engine::Debug::LogError("trans or target is null!! please check");
        return;
    }
    trans->SetParent(target, worldStays);
}

void TransformTools::ClearAllChildren(engine::Transform* trans) {
    if (!trans) return;
    std::vector<engine::Transform*> children;
    for (int i = trans->GetChildCount() - 1; i >= 0; --i) children.push_back(trans->GetChild(i));
    for (engine::Transform* child : children) engine::Object::Destroy(child->GetGameObject());
    // Detached at once, so the caller can refill the parent in this frame; the destroys happen at
    // its end. A tree outside every scene keeps them: detaching would bring them to life there.
    const engine::GameObject* owner = trans->GetGameObject();
    if (!owner || !owner->GetScene()) return;
    for (engine::Transform* child : children) child->SetParent(nullptr, true);
}

}  // namespace Framework
