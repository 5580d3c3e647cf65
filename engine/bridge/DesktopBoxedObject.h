#pragma once

#include <optional>
#include <string>

#include "engine/bridge/DesktopJavaObject.h"
#include "engine/bridge/JavaObject.h"

namespace engine {

/// A desktop java.lang.String, Boolean, Integer, Long or Double: the class name and the value it holds.
class DesktopBoxedObject : public DesktopJavaObject {
public:
    DesktopBoxedObject(std::string className, JavaValue value)
        : DesktopJavaObject(std::move(className)), value(std::move(value)) {}

    /// The primitive or text behind an argument: the argument itself when it is plain, the held
    /// value when it is a boxed object; nullopt for null and other objects.
    static std::optional<JavaValue> ValueOf(const JavaValue& arg);
    /// The text of a plain string or java.lang.String argument; empty otherwise.
    static std::string TextOf(const JavaValue& arg);

    JavaValue value;
};

}  // namespace engine
