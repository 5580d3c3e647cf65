/*
 * Keeps a component's enabled state in step with its lifecycle hooks and answers name and
 * transform lookups through its game object, giving null or an empty name while unattached.
 * SetEnabled shares the _awoken and _live flags with GameObject's activation passes, so whichever
 * of them acts first, OnEnable and OnDisable alternate.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace engine {

Object* CloneMap::FindCopy(const Object* original) const {
    auto it = _copies.find(original);
    return it == _copies.end() ? nullptr : it->second;
}

Component::~Component() = default;

Component::Component(const Component& other) : Object(other), _enabled(other._enabled) {}

Transform* Component::GetTransform() const {
    return _gameObject ? _gameObject->GetTransform() : nullptr;
}

const std::string& Component::GetName() const {
    static const std::string empty;
    return _gameObject ? _gameObject->GetName() : empty;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (enabled) SceneManager::MarkSubtreeChanged(_gameObject);
    // Not yet awoken: the activation pass under way enables it after its Awake.
    if (!_gameObject || !_gameObject->ActiveInHierarchy() || _destroyed || !_awoken) return;
    if (enabled && !_live) {
        // The flag flips before the hook runs, so an OnEnable that calls SetEnabled(false) gets
        // its OnDisable at once.
        _live = true;
        OnEnable();
    } else if (!enabled && _live) {
        _live = false;
        OnDisable();
    }
}

// Does not look at _live, so it can already be true inside Awake, before OnEnable has run.
bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->ActiveInHierarchy() && !_destroyed;
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    // When demangling fails the raw mangled name is returned; either way the text is copied into
    // the result before the buffer is freed.
    return status == 0 && demangled ? demangled.get() : mangled;
}

}  // namespace engine
