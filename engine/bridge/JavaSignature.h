#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/bridge/JavaObject.h"
#include "engine/bridge/JavaType.h"

namespace engine {

/// JNI type descriptors and readable signatures derived from call arguments.
class JavaSignature {
public:
    /// "java.lang.String" -> "Ljava/lang/String;" ("[I" and primitives' names handled too).
    static std::string DescriptorOfClass(std::string_view dottedClass);
    /// The descriptor of one argument; a null object counts as java.lang.Object.
    static std::string DescriptorOf(const JavaValue& arg);
    /// "(Ljava/lang/String;Z)" for the arguments.
    static std::string Parameters(std::span<const JavaValue> args);
    /// "V", "Z", "I", "J", "F", "D", "Ljava/lang/String;", "Ljava/lang/Object;", "[I".
    static std::string_view ResultDescriptor(JavaType type);
    /// Java's readable form, as in "initMax(java.lang.String, java.lang.String, boolean)".
    static std::string Readable(std::string_view method, std::span<const JavaValue> args);
    /// Whether a method declared to return `declared` (a descriptor) can answer a call expecting `wanted`:
    /// the same primitive, a reference type for Object, exactly java.lang.String for String; void
    /// accepts any result and drops it.
    static bool ResultFits(std::string_view declared, JavaType wanted);
    /// "Ljava/lang/String;" -> "java.lang.String", "Z" -> "boolean".
    static std::string ReadableOfDescriptor(std::string_view descriptor);
};

}  // namespace engine
