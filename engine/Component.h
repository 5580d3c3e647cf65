#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;

/// During Instantiate: maps every object and component of the original tree to its copy,
/// so a copied component can point at the copy's children instead of the original's.
class CloneMap {
  public:
    /// The copy of `original`, or null when it lies outside the copied tree.
    Object* FindCopy(const Object* original) const;
    /// The copy of `original` when it lies inside the copied tree, else `original` itself.
    template <typename T>
    T* Remap(T* original) const;

  private:
    friend class GameObject;
    std::unordered_map<const Object*, Object*> _copies;
};

/// A behaviour attached to a game object. The engine calls the lifecycle hooks:
/// Awake once when the object is first active in the hierarchy, OnEnable/OnDisable
/// each time the component becomes live or stops being live (object active in the
/// hierarchy and component enabled), Start once before its first Update, OnDestroy
/// once when destroyed after having been awoken.
class Component : public Object {
  public:
    ~Component() override;

    GameObject* GetGameObject() const { return _gameObject; }
    Transform* GetTransform() const;
    /// The transform as a subclass (a RectTransform), or null if it is another kind.
    template <typename T>
    T* GetTransformAs() const;
    /// The name of the object it is attached to.
    const std::string& GetName() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// A copy for Instantiate; derive from Cloneable<Derived> to get it from the copy constructor.
    virtual std::unique_ptr<Component> Clone() const = 0;
    /// Called on a copy made by Instantiate once the whole tree is copied, before Awake.
    virtual void RemapReferences(const CloneMap&) {}

    /// The dynamic type's name, for log lines.
    std::string TypeName() const;

  protected:
    Component() = default;
    /// A copy starts a fresh life: not attached, not awoken; only `enabled` is copied.
    Component(const Component& other);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// Per-frame work. This default only notes that the type has none, so the frame loop stops
    /// calling it (see SceneManager::RunUpdate).
    virtual void Update() { _hasUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    /// A named message sent to the object (see GameObject::SendMessage); returns true when handled.
    virtual bool OnMessage(const std::string& /*method*/, const std::string& /*arg*/) { return false; }

  private:
    friend class GameObject;
    friend class SceneManager;
    friend class Application;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;  // OnEnable delivered without a matching OnDisable yet
    bool _started = false;
    bool _destroyRequested = false;
    bool _destroyed = false;
    bool _hasUpdate = true;  // false once the default Update ran: nothing to do each frame
    uint64_t _collectStamp = 0;  // the scene manager's mark for a recollected update-list entry
};

/// Gives a component a Clone() from its copy constructor:
/// `class Spinner : public engine::Cloneable<Spinner> { ... };`
/// or, below another component class, `Cloneable<MyView, UIBase>`.
template <typename Derived, typename Base = Component>
class Cloneable : public Base {
  public:
    using Base::Base;

    std::unique_ptr<Component> Clone() const override {
        return std::unique_ptr<Component>(new Derived(static_cast<const Derived&>(*this)));
    }
};

}  // namespace engine

#include "engine/GameObject.h"
