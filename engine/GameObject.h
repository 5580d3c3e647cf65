#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

/// A node of the scene tree: a name, an active flag, a transform, components and
/// ordered children (owned). Roots belong to a scene, or are "detached" (owned by
/// the caller, like a prefab template): nothing in a detached tree is ever active
/// in the hierarchy, so its components get no lifecycle calls until it is attached.
class GameObject final : public Object {
  public:
    /// A new object under `parent`, or a root of the active scene when null.
    template <typename TransformT = Transform>
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    /// A new detached root.
    template <typename TransformT = Transform>
    static std::unique_ptr<GameObject> CreateDetached(std::string name);
    /// Puts a detached tree under `parent` (a root of the active scene when null) and
    /// activates it. Returns the object, or null if `detached` was null.
    static GameObject* Attach(std::unique_ptr<GameObject> detached, Transform* parent = nullptr,
                              bool worldPositionStays = false);
    /// A deep copy of `original` (same names, flags, placement, component copies) that belongs
    /// nowhere yet; the copies get RemapReferences. `map`, when given, receives the pairs.
    static std::unique_ptr<GameObject> CloneDetached(const GameObject& original, CloneMap* map = nullptr);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Activation runs Awake (first time) and OnEnable down the tree, parent before
    /// children and components in the order they were added; deactivation runs OnDisable likewise.
    void SetActive(bool active);

    Transform* GetTransform() const { return _transform.get(); }
    template <typename T>
    T* GetTransformAs() const {
        return dynamic_cast<T*>(_transform.get());
    }
    /// Swaps the transform for one of type T, keeping the local placement; returns it.
    template <typename T>
    T* ReplaceTransform();

    /// The scene of this object's root; null for a detached tree.
    Scene* GetScene() const;
    /// True from Destroy() until the object is gone at the end of the frame.
    bool IsDestroying() const { return _destroyRequested; }

    /// Adds a component; on an object active in the hierarchy it is awoken and enabled at once.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    /// Changes each time a component is added to or removed from this object, so a component can
    /// keep what it looked up among its neighbours until the set changes.
    uint32_t ComponentSetStamp() const { return _componentSetStamp; }
    /// Calls `visit(Component*)` for each component in order, without building a list; `visit`
    /// must not add or remove components.
    template <typename Visit>
    void ForEachComponent(Visit&& visit) const {
        for (const auto& c : _components) visit(c.get());
    }
    /// Depth first from this object; inactive objects are skipped unless asked for.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This object, then its ancestors.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    std::vector<Component*> GetAllComponents() const;

    /// Delivers OnMessage(method, arg) to every component; false (and a warning) when none handled it.
    bool SendMessage(const std::string& method, const std::string& arg = "");

    /// An active object of the loaded scenes by name, or by slash path from a root ("a/b", "/a").
    static GameObject* Find(std::string_view name);
    /// Roots of every loaded scene: the active scene's, then the persistent ones.
    static std::vector<GameObject*> LoadedRoots();

  private:
    friend class Object;
    friend class Transform;
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend class Application;

    GameObject(std::string name, std::unique_ptr<Transform> transform);
    static GameObject* Place(std::unique_ptr<GameObject> obj, Transform* parent, bool worldPositionStays);
    static void DestroyNow(GameObject* obj);
    static void DestroyComponentNow(Component* component);
    static std::unique_ptr<GameObject> CopyTree(const GameObject& original, CloneMap& map);
    /// OnDestroy and the destroy notices for this subtree, children first.
    void RunDestroyCallbacks();

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    bool ParentActiveInHierarchy() const;
    /// Re-derives the active-in-hierarchy state of this subtree and runs the callbacks.
    void RefreshActive();
    void Activate();
    void Deactivate();
    /// The owning slot of this object (in its parent, its scene, or null for a detached root).
    std::vector<std::unique_ptr<GameObject>>* OwnerList() const;
    std::unique_ptr<GameObject> Release();
    void ChangeParent(GameObject* newParent, bool worldPositionStays);

    std::string _name;
    std::unique_ptr<Transform> _transform;
    std::vector<std::unique_ptr<Component>> _components;
    uint32_t _componentSetStamp = 0;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    Scene* _scene = nullptr;  // set on roots only
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyRequested = false;
    bool _destroying = false;  // inside the destroy callbacks: counts as inactive
};

template <typename TransformT>
GameObject* GameObject::Create(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TransformT>, "TransformT must derive from engine::Transform");
    std::unique_ptr<GameObject> obj(new GameObject(std::move(name), std::make_unique<TransformT>()));
    return Place(std::move(obj), parent, false);
}

template <typename TransformT>
std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    static_assert(std::is_base_of_v<Transform, TransformT>, "TransformT must derive from engine::Transform");
    return std::unique_ptr<GameObject>(new GameObject(std::move(name), std::make_unique<TransformT>()));
}

template <typename T>
T* GameObject::ReplaceTransform() {
    static_assert(std::is_base_of_v<Transform, T>, "T must derive from engine::Transform");
    auto next = std::make_unique<T>();
    T* raw = next.get();
    next->_gameObject = this;
    next->SetLocalPosition(_transform->GetLocalPosition());
    next->SetLocalRotation(_transform->GetLocalRotation());
    next->SetLocalScale(_transform->GetLocalScale());
    _transform = std::move(next);
    return raw;
}

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "T must derive from engine::Component");
    static_assert(!std::is_abstract_v<T>,
                  "T is abstract: derive it from engine::Cloneable<T> (or override Clone) and every hook");
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <typename T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_final_v<T>) {
        // Nothing derives from a final class, so the exact type decides, without the walk over each
        // component's class chain that a dynamic_cast does (lookups run every frame).
        for (const auto& c : _components) {
            const Component& component = *c;
            if (typeid(component) == typeid(T)) return static_cast<T*>(c.get());
        }
        return nullptr;
    }
    for (const auto& c : _components) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& child : _children) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->_parent) {
        if (!includeInactive && !o->_activeInHierarchy) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T>
T* Component::GetTransformAs() const {
    return _gameObject ? _gameObject->GetTransformAs<T>() : nullptr;
}
template <typename T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentInParent<T>(includeInactive) : nullptr;
}

template <typename T>
T* CloneMap::Remap(T* original) const {
    if (!original) return nullptr;
    if constexpr (std::is_base_of_v<Transform, T>) {
        Object* copy = FindCopy(original->GetGameObject());
        return copy ? static_cast<T*>(static_cast<GameObject*>(copy)->GetTransform()) : original;
    } else {
        Object* copy = FindCopy(original);
        return copy ? static_cast<T*>(copy) : original;
    }
}

template <typename T>
T* Object::Instantiate(const T* original, Transform* parent) {
    static_assert(std::is_base_of_v<Component, T>, "Instantiate of a component type");
    return static_cast<T*>(InstantiateComponent(original, parent));
}

template <typename T>
T* Object::FindObjectOfType(bool includeInactive) {
    for (GameObject* root : GameObject::LoadedRoots()) {
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

}  // namespace engine
