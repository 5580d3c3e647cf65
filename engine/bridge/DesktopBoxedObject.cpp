/*
 * Unwraps call arguments: a boxed object yields the value it holds, a plain value comes back
 * unchanged, and null or some other object yields nothing. TextOf builds on that and answers an
 * empty string for whatever is not text.
 */
#include "engine/bridge/DesktopBoxedObject.h"

namespace engine {

std::optional<JavaValue> DesktopBoxedObject::ValueOf(const JavaValue& arg) {
    if (const JavaObject* object = std::get_if<JavaObject>(&arg)) {
        if (auto* boxed = dynamic_cast<DesktopBoxedObject*>(object->Ref().get())) return boxed->value;
        return std::nullopt;
    }
    if (std::holds_alternative<std::monostate>(arg)) return std::nullopt;
    return arg;
}

std::string DesktopBoxedObject::TextOf(const JavaValue& arg) {
    std::optional<JavaValue> value = ValueOf(arg);
    if (value) {
        if (const std::string* text = std::get_if<std::string>(&*value)) return *text;
    }
    return {};
}

}  // namespace engine
