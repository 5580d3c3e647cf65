/*
 * Passes object creation to a given backend and instance calls to the backend stored in the
 * object.
 */
#include "engine/bridge/JavaObject.h"

#include "engine/Debug.h"
#include "engine/bridge/JavaBackend.h"
#include "engine/bridge/JavaBridge.h"

namespace engine {

JavaBackend& bridge_detail::CurrentBackend() {
    return *JavaBridge::Backend();
}

JavaObject JavaObject::NewWith(JavaBackend& backend, std::string_view className,
                               std::span<const JavaValue> args) {
    return backend.NewObject(className, args);
}

JavaValue JavaObject::CallWith(std::string_view method, JavaType result,
                               std::span<const JavaValue> args) const {
    // A null object never reaches a backend, so this failure is logged but does not appear in
    // TakeLastError.
    if (!_ref || !_backend) {
        Debug::LogError("Java call on a null object: " + std::string(method));
        return {};
    }
    return _backend->Call(*this, method, result, args);
}

}  // namespace engine
