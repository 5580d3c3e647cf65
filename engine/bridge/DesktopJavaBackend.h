#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/bridge/DesktopJavaObject.h"
#include "engine/bridge/JavaBackend.h"

namespace engine {

/// Java classes implemented in C++, for desktop runs and tests. Methods are registered with their
/// JNI descriptors and found exactly as the JVM finds them: by name and the exact parameter types,
/// so a call whose argument types do not match a declared signature is refused. java.lang.String,
/// Boolean, Integer, Long and Double are built in. Main thread only.
class DesktopJavaBackend : public JavaBackend {
public:
    using StaticMethod = std::function<JavaValue(std::span<const JavaValue> args)>;
    using InstanceMethod = std::function<JavaValue(DesktopJavaObject& self, std::span<const JavaValue> args)>;
    using Constructor = std::function<std::shared_ptr<DesktopJavaObject>(std::span<const JavaValue> args)>;

    DesktopJavaBackend();

    /// `descriptor` is the method's JNI descriptor, e.g. "(Ljava/lang/String;Z)V".
    void DefineStatic(std::string_view className, std::string_view method, std::string_view descriptor,
                      StaticMethod body);
    void DefineMethod(std::string_view className, std::string_view method, std::string_view descriptor,
                      InstanceMethod body);
    /// `parameters` is the parameter part of the descriptor, e.g. "(Ljava/lang/String;)".
    void DefineConstructor(std::string_view className, std::string_view parameters, Constructor body);
    void RemoveClass(std::string_view className);
    bool HasClass(std::string_view className) const;

    /// A JavaObject of this backend for a C++-side object (results of stand-in methods).
    JavaObject Wrap(std::shared_ptr<DesktopJavaObject> object);

    std::string_view Name() const override { return "desktop"; }
    JavaValue CallStatic(std::string_view className, std::string_view method, JavaType result,
                         std::span<const JavaValue> args) override;
    JavaValue Call(const JavaObject& target, std::string_view method, JavaType result,
                   std::span<const JavaValue> args) override;
    JavaObject NewObject(std::string_view className, std::span<const JavaValue> args) override;

private:
    struct Method {
        std::string returnDescriptor;
        bool isStatic = false;
        StaticMethod staticBody;
        InstanceMethod instanceBody;
    };
    struct ClassDef {
        std::map<std::string, Method, std::less<>> methods;  // key: name + parameter descriptor
        std::map<std::string, Constructor, std::less<>> constructors;
    };

    void DefineBoxes();
    const Method* FindMethod(std::string_view className, std::string_view method,
                             std::span<const JavaValue> args, bool isStatic, JavaType result);
    bool ArgumentsBelongHere(std::span<const JavaValue> args, std::string_view className,
                             std::string_view method);
    /// "Class.method(types)" for failure messages.
    static std::string ReadableCall(std::string_view className, std::string_view method,
                                    std::span<const JavaValue> args);

    std::map<std::string, ClassDef, std::less<>> _classes;
};

}  // namespace engine
