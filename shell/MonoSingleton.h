#pragma once

#include <string>

#include "engine/GameObject.h"
#include "shell/TypeName.h"

namespace Framework {

/// A singleton scene component, kept across scene loads. Derive as
/// `class AudioManager : public MonoSingleton<AudioManager>` (T must be copy-constructible,
/// as every component is, for Instantiate). Main thread only.
template <class T>
class MonoSingleton : public engine::Cloneable<T, engine::Component> {
  public:
    /// The instance: found in the loaded scenes or created on an object named after T.
    /// Null once the instance was destroyed or the application is quitting.
    static T* Instance();
    static bool HasInstance() { return _instance.IsAlive(); }
    /// The instance or null, never creating one.
    static T* TryGetInstance() { return _instance.Get(); }

    /// Forgets the instance and the quitting mark, so a test starts from scratch.
    static void ResetInstance() {
        _instance.Reset();
        _applicationIsQuitting = false;
    }

  protected:
    /// The first component of type T becomes the instance; a later one destroys its object.
    /// A subclass that overrides this without calling it is registered by Instance() instead.
    void Awake() override;
    void OnDestroy() override { ClearIfInstance(); }
    void OnApplicationQuit() override { ClearIfInstance(); }

    /// The instance record is dropped and later Instance() calls return null.
    void ClearIfInstance() {
        if (_instance.Get() == static_cast<T*>(this)) {
            _instance.Reset();
            _applicationIsQuitting = true;
        }
    }

  private:
    static std::string ShortTypeName();

    static inline engine::Ref<T> _instance;
    static inline bool _applicationIsQuitting = false;
};

template <class T>
T* MonoSingleton<T>::Instance() {
    if (_applicationIsQuitting) return nullptr;
    if (T* existing = _instance.Get()) return existing;
    T* found = engine::Object::FindObjectOfType<T>();
    if (!found) {
        engine::GameObject* holder = engine::GameObject::Create(ShortTypeName());
        found = holder->AddComponent<T>();
        engine::Object::DontDestroyOnLoad(holder);
    }
    _instance = engine::Ref<T>(found);
    return found;
}

template <class T>
void MonoSingleton<T>::Awake() {
    T* self = static_cast<T*>(this);
    T* existing = _instance.Get();
    if (existing && existing != self) {
        engine::Object::Destroy(this->GetGameObject());
        return;
    }
    _instance = engine::Ref<T>(self);
}

template <class T>
std::string MonoSingleton<T>::ShortTypeName() {
    const std::string full = DemangledTypeName(typeid(T));
    const auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace Framework
