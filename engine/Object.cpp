/*
 * Gives objects their identity and liveness token, and forwards destruction, cloning and scene
 * persistence to GameObject and SceneManager. Cloning builds a detached copy, renames it, then
 * attaches it under the parent. Destruction is either queued or carried out at once.
 */
#include "engine/Object.h"

#include <atomic>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace engine {
namespace {

uint64_t NextInstanceId() {
    static std::atomic<uint64_t> next{1};
    // The atomic counter gives distinct ids across threads, and starting at 1 means 0 is not
    // handed out first.
    return next++;
}

}  // namespace

Object::Object() : _id(NextInstanceId()), _life(std::make_shared<ObjectLife>()) {}

// Sharing the original's token would tie references to the copy to the original's lifetime.
Object::Object(const Object&) : Object() {}

Object::~Object() {
    // References share ownership of the token, so they can still read this flag after the object
    // is gone.
    _life->alive = false;
}

void Object::Destroy(Object* obj) {
    if (obj) SceneManager::Instance().QueueDestroy(obj);
}

void Object::DestroyImmediate(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        GameObject::DestroyNow(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        GameObject::DestroyComponentNow(c);
    }
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    std::unique_ptr<GameObject> copy = GameObject::CloneDetached(*original);
    copy->SetName(original->GetName() + "(Clone)");
    return GameObject::Attach(std::move(copy), parent, false);
}

Component* Object::InstantiateComponent(const Component* original, Transform* parent) {
    if (!original || !original->GetGameObject()) return nullptr;
    CloneMap map;
    std::unique_ptr<GameObject> copy = GameObject::CloneDetached(*original->GetGameObject(), &map);
    copy->SetName(original->GetGameObject()->GetName() + "(Clone)");
    auto* result = static_cast<Component*>(map.FindCopy(original));
    // If the component is destroyed during Attach, the reference yields null instead of a dangling
    // pointer.
    Ref<Component> ref(result);
    GameObject::Attach(std::move(copy), parent, false);
    return ref.Get();
}

void Object::DontDestroyOnLoad(Object* obj) {
    auto* go = dynamic_cast<GameObject*>(obj);
    // A component stands for its game object; a null argument is passed on as null.
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->GetGameObject();
    SceneManager::Instance().DontDestroyOnLoad(go);
}

}  // namespace engine
