#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/bridge/JavaBackend.h"

namespace engine {

/// How the JVM is started when the JNI backend first needs it.
struct JniOptions {
    /// The class path (jars and folders joined with ':') given to a JVM that this process creates.
    std::string classPath;
    /// Further JVM options, such as "-Xcheck:jni".
    std::vector<std::string> vmOptions;
};

/// Calls into a real JVM through JNI. The JVM is created on the first call (or Start), never by
/// merely linking the engine; a process has at most one JVM, so a JVM that already runs is joined
/// instead. Every call checks for a pending Java exception, which is logged and cleared; strings
/// cross as UTF-16. The class com.quadrace.engine.NativeMessages gets its native sendMessage, which
/// posts Java's callbacks to JavaBridge::Messages() from any Java thread.
class JniBackend : public JavaBackend {
public:
    explicit JniBackend(JniOptions options = {});
    ~JniBackend() override;

    /// Whether this build can reach a JVM at all.
    static bool Available();
    /// Whether a JVM runs in this process (started by any backend).
    static bool ProcessHasJvm();
    /// Creates or joins the JVM; false (logged) when that fails.
    bool Start();
    bool IsStarted() const;
    /// Seconds that creating the JVM took (0 when it was joined or has not started).
    double StartSeconds() const;

    std::string_view Name() const override { return "jni"; }
    JavaValue CallStatic(std::string_view className, std::string_view method, JavaType result,
                         std::span<const JavaValue> args) override;
    JavaValue Call(const JavaObject& target, std::string_view method, JavaType result,
                   std::span<const JavaValue> args) override;
    JavaObject NewObject(std::string_view className, std::span<const JavaValue> args) override;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
