#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/bridge/JavaObjectRef.h"
#include "engine/bridge/JavaType.h"

namespace engine {

class JavaBackend;
class JavaObject;

/// One argument or result of a bridge call. A plain string travels as java.lang.String; bool,
/// int32_t, int64_t, float and double as the primitives boolean, int, long, float and double;
/// a JavaObject as an object of its class. std::monostate is "no value" (void or a failed call).
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, JavaObject,
                               std::vector<int32_t>>;

/// A Java object reached through a bridge backend, or null.
class JavaObject {
public:
    JavaObject() = default;
    JavaObject(std::shared_ptr<JavaObjectRef> ref, std::shared_ptr<JavaBackend> backend)
        : _backend(std::move(backend)), _ref(std::move(ref)) {}

    /// Constructs an object of `className` (dotted form) with the constructor matching the arguments,
    /// through the bridge's current backend. A failure is logged and gives a null object.
    template <typename... Args>
    static JavaObject New(std::string_view className, Args&&... args);
    static JavaObject NewWith(JavaBackend& backend, std::string_view className,
                              std::span<const JavaValue> args);

    /// Calls the public instance method `method` whose parameter types match the arguments.
    /// A failure (null object, no such method, Java exception) is logged and gives R's default value.
    template <typename R = void, typename... Args>
    R Call(std::string_view method, Args&&... args) const;
    JavaValue CallWith(std::string_view method, JavaType result, std::span<const JavaValue> args) const;

    bool IsNull() const { return _ref == nullptr; }
    explicit operator bool() const { return _ref != nullptr; }
    /// The class in dotted form; empty for null.
    std::string ClassName() const { return _ref ? _ref->ClassName() : std::string(); }
    const std::shared_ptr<JavaObjectRef>& Ref() const { return _ref; }
    JavaBackend* Backend() const { return _backend.get(); }

private:
    // The backend is declared first so that it outlives the reference, whose release needs it.
    std::shared_ptr<JavaBackend> _backend;
    std::shared_ptr<JavaObjectRef> _ref;
};

namespace bridge_detail {

template <typename T>
inline constexpr bool kAlwaysFalse = false;

template <typename T>
JavaValue ToJavaValue(T&& value) {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<D, JavaValue> || std::is_same_v<D, JavaObject>) {
        return std::forward<T>(value);
    } else if constexpr (std::is_same_v<D, bool>) {
        return value;
    } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>) {
        return value;
    } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D> && sizeof(D) == 4) {
        return static_cast<int32_t>(value);
    } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D> && sizeof(D) == 8) {
        return static_cast<int64_t>(value);
    } else {
        static_assert(kAlwaysFalse<D>,
                      "no Java type for this argument: use bool, int32_t, int64_t, float, "
                      "double, a string or a JavaObject");
    }
}

template <typename R>
constexpr JavaType JavaTypeOf() {
    if constexpr (std::is_void_v<R>)
        return JavaType::Void;
    else if constexpr (std::is_same_v<R, bool>)
        return JavaType::Boolean;
    else if constexpr (std::is_same_v<R, int32_t>)
        return JavaType::Int;
    else if constexpr (std::is_same_v<R, int64_t>)
        return JavaType::Long;
    else if constexpr (std::is_same_v<R, float>)
        return JavaType::Float;
    else if constexpr (std::is_same_v<R, double>)
        return JavaType::Double;
    else if constexpr (std::is_same_v<R, std::string>)
        return JavaType::String;
    else if constexpr (std::is_same_v<R, JavaObject>)
        return JavaType::Object;
    else if constexpr (std::is_same_v<R, std::vector<int32_t>>)
        return JavaType::IntArray;
    else
        static_assert(kAlwaysFalse<R>, "no Java result type for R");
}

template <typename R>
R FromJavaValue(JavaValue&& value) {
    if constexpr (std::is_void_v<R>) {
        (void)value;
    } else if (R* held = std::get_if<R>(&value)) {
        return std::move(*held);
    } else {
        return R{};
    }
}

template <typename... Args>
std::array<JavaValue, sizeof...(Args)> Pack(Args&&... args) {
    return {ToJavaValue(std::forward<Args>(args))...};
}

JavaBackend& CurrentBackend();

}  // namespace bridge_detail

template <typename... Args>
JavaObject JavaObject::New(std::string_view className, Args&&... args) {
    auto packed = bridge_detail::Pack(std::forward<Args>(args)...);
    return NewWith(bridge_detail::CurrentBackend(), className, packed);
}

template <typename R, typename... Args>
R JavaObject::Call(std::string_view method, Args&&... args) const {
    auto packed = bridge_detail::Pack(std::forward<Args>(args)...);
    return bridge_detail::FromJavaValue<R>(CallWith(method, bridge_detail::JavaTypeOf<R>(), packed));
}

}  // namespace engine
