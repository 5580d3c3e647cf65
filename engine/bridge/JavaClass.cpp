/*
 * Forwards static calls to the backend fixed at construction, so a later JavaBridge::UseBackend
 * does not redirect existing handles. CallStaticWith dereferences that pointer unchecked; it must
 * not be null.
 */
#include "engine/bridge/JavaClass.h"

#include "engine/bridge/JavaBackend.h"
#include "engine/bridge/JavaBridge.h"

namespace engine {

JavaClass::JavaClass(std::string className) : JavaClass(std::move(className), JavaBridge::Backend()) {}

JavaClass::JavaClass(std::string className, std::shared_ptr<JavaBackend> backend)
    : _className(std::move(className)), _backend(std::move(backend)) {}

JavaValue JavaClass::CallStaticWith(std::string_view method, JavaType result,
                                    std::span<const JavaValue> args) const {
    return _backend->CallStatic(_className, method, result, args);
}

}  // namespace engine
