#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Component;
class Transform;

/// Liveness flag shared between an object and the references to it.
struct ObjectLife {
    bool alive = true;
};

/// Base of scene objects and components: a stable id and a liveness token that
/// references check. Also hosts the object-wide operations (destroy, instantiate,
/// find), so components call them unqualified as the game's code does.
class Object {
  public:
    virtual ~Object();

    /// Unique for the run; never reused.
    uint64_t GetInstanceID() const { return _id; }
    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

    /// Destroys a game object (with its children) or a component at the end of the frame.
    static void Destroy(Object* obj);
    /// Destroys at once; for tests and tools, never from inside the object's own callbacks.
    static void DestroyImmediate(Object* obj);
    /// A deep copy of `original` under `parent` (a root of the active scene when null),
    /// keeping its local placement. The copy is awoken after the whole tree is copied.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    /// Copies the object that holds `original` and returns the copy's matching component.
    template <typename T>
    static T* Instantiate(const T* original, Transform* parent = nullptr);
    /// The first active component of type T in the loaded scenes.
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);
    /// Keeps a root object (and its children), or the root object of a component, across scene loads.
    static void DontDestroyOnLoad(Object* obj);

  protected:
    Object();
    /// A copy is a new object: new id, new liveness token.
    Object(const Object&);
    Object& operator=(const Object&) = delete;

  private:
    static Component* InstantiateComponent(const Component* original, Transform* parent);

    uint64_t _id;
    std::shared_ptr<ObjectLife> _life;
};

/// A weak reference to an object or component: Get() is null once it is destroyed.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(T* obj) : _obj(obj), _life(obj ? obj->Life() : nullptr) {}

    T* Get() const { return _life && _life->alive ? _obj : nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { *this = Ref(); }
    /// True when both refer to the same object (alive or not).
    bool operator==(const Ref& o) const { return _obj == o._obj && _life == o._life; }

  private:
    T* _obj = nullptr;
    std::shared_ptr<ObjectLife> _life;
};

using ObjectRef = Ref<GameObject>;

}  // namespace engine
