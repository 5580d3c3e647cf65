#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/bridge/JavaObject.h"
#include "engine/bridge/JavaType.h"

namespace engine {

/// One way of reaching Java: a real JVM or a desktop stand-in. Every call looks its method up by
/// name and by the Java types of the arguments, as the JVM does, and checks the result type.
/// A failed call is logged, remembered as the last error and answers std::monostate.
class JavaBackend : public std::enable_shared_from_this<JavaBackend> {
public:
    virtual ~JavaBackend() = default;

    virtual std::string_view Name() const = 0;
    virtual JavaValue CallStatic(std::string_view className, std::string_view method, JavaType result,
                                 std::span<const JavaValue> args) = 0;
    virtual JavaValue Call(const JavaObject& target, std::string_view method, JavaType result,
                           std::span<const JavaValue> args) = 0;
    virtual JavaObject NewObject(std::string_view className, std::span<const JavaValue> args) = 0;

    /// The text of the last failure on this backend (empty when none), cleared by reading it.
    std::string TakeLastError();

protected:
    /// Logs `message` on the engine console and keeps it as the last error.
    void Fail(std::string message);

private:
    std::string _lastError;
};

}  // namespace engine
