#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/bridge/JavaObject.h"

namespace engine {

/// A handle to a Java class by its dotted name, bound to the backend that was current when the
/// handle was made. Its static methods are called by name; the argument types pick the overload.
class JavaClass {
public:
    explicit JavaClass(std::string className);
    JavaClass(std::string className, std::shared_ptr<JavaBackend> backend);

    /// Calls the public static method `method` whose parameter types match the arguments.
    /// A failure (no such method, Java exception) is logged and gives R's default value.
    template <typename R = void, typename... Args>
    R CallStatic(std::string_view method, Args&&... args) const {
        auto packed = bridge_detail::Pack(std::forward<Args>(args)...);
        return bridge_detail::FromJavaValue<R>(
            CallStaticWith(method, bridge_detail::JavaTypeOf<R>(), packed));
    }
    JavaValue CallStaticWith(std::string_view method, JavaType result, std::span<const JavaValue> args) const;

    const std::string& Name() const { return _className; }
    const std::shared_ptr<JavaBackend>& Backend() const { return _backend; }

private:
    std::string _className;
    std::shared_ptr<JavaBackend> _backend;
};

}  // namespace engine
