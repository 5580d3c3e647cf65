/*
 * Translates bridge values and result types into JNI descriptors, and descriptors into readable
 * Java names. Parameters joins the descriptors of the arguments into the text that identifies an
 * overload, ResultFits compares a declared return type with the wanted one, and Readable produces
 * the form meant for people. The functions keep no state.
 */
#include "engine/bridge/JavaSignature.h"

#include <algorithm>

namespace engine {

// Primitive names are matched first; any other name is taken as a class, so "java.lang.String"
// becomes "Ljava/lang/String;".
std::string JavaSignature::DescriptorOfClass(std::string_view dottedClass) {
    static constexpr std::pair<std::string_view, std::string_view> kPrimitives[] = {
        {"boolean", "Z"}, {"int", "I"},  {"long", "J"}, {"float", "F"}, {"double", "D"},
        {"void", "V"},    {"byte", "B"}, {"char", "C"}, {"short", "S"}};
    for (const auto& [name, descriptor] : kPrimitives) {
        if (dottedClass == name) return std::string(descriptor);
    }
    std::string slashed(dottedClass);
    std::replace(slashed.begin(), slashed.end(), '.', '/');
    // Array class names already have descriptor form apart from the dots: "[Ljava.lang.String;"
    // only needs its slashes and must not get another "L" and ";".
    if (!slashed.empty() && slashed.front() == '[') return slashed;
    return "L" + slashed + ";";
}

std::string JavaSignature::DescriptorOf(const JavaValue& arg) {
    struct Visitor {
        // No value, like a null object below, has no class to report, so it is typed as
        // java.lang.Object.
        std::string operator()(std::monostate) const { return "Ljava/lang/Object;"; }
        std::string operator()(bool) const { return "Z"; }
        std::string operator()(int32_t) const { return "I"; }
        std::string operator()(int64_t) const { return "J"; }
        std::string operator()(float) const { return "F"; }
        std::string operator()(double) const { return "D"; }
        std::string operator()(const std::string&) const { return "Ljava/lang/String;"; }
        std::string operator()(const std::vector<int32_t>&) const { return "[I"; }
        std::string operator()(const JavaObject& object) const {
            return object.IsNull() ? "Ljava/lang/Object;" : DescriptorOfClass(object.ClassName());
        }
    };
    return std::visit(Visitor{}, arg);
}

// A string followed by a bool gives "(Ljava/lang/String;Z)"; no arguments give "()".
std::string JavaSignature::Parameters(std::span<const JavaValue> args) {
    std::string out = "(";
    for (const JavaValue& arg : args) out += DescriptorOf(arg);
    out += ")";
    return out;
}

std::string_view JavaSignature::ResultDescriptor(JavaType type) {
    switch (type) {
        case JavaType::Void:
            return "V";
        case JavaType::Boolean:
            return "Z";
        case JavaType::Int:
            return "I";
        case JavaType::Long:
            return "J";
        case JavaType::Float:
            return "F";
        case JavaType::Double:
            return "D";
        case JavaType::String:
            return "Ljava/lang/String;";
        case JavaType::Object:
            return "Ljava/lang/Object;";
        case JavaType::IntArray:
            return "[I";
    }
    return "V";
}

bool JavaSignature::ResultFits(std::string_view declared, JavaType wanted) {
    switch (wanted) {
        case JavaType::Void:
            // A caller that wants nothing may call a method with any return type.
            return true;
        case JavaType::Object:
            // Any class or array is accepted as an object, so "[I" fits but the primitive "I" does
            // not.
            return !declared.empty() && (declared.front() == 'L' || declared.front() == '[');
        default:
            // Other types must match exactly, without widening: a method declared "I" does not fit
            // a wanted Long.
            return declared == ResultDescriptor(wanted);
    }
}

std::string JavaSignature::ReadableOfDescriptor(std::string_view descriptor) {
    if (descriptor.empty()) return {};
    switch (descriptor.front()) {
        case 'Z':
            return "boolean";
        case 'I':
            return "int";
        case 'J':
            return "long";
        case 'F':
            return "float";
        case 'D':
            return "double";
        case 'V':
            return "void";
        case 'B':
            return "byte";
        case 'C':
            return "char";
        case 'S':
            return "short";
        case '[':
            // Each leading bracket is peeled off by one recursion, so "[[I" reads as "int[][]".
            return ReadableOfDescriptor(descriptor.substr(1)) + "[]";
        case 'L': {
            // Cuts the leading "L" and the closing ";". The size check keeps the length from
            // wrapping below zero for a lone "L", which gives an empty name.
            std::string name(descriptor.substr(1, descriptor.size() >= 2 ? descriptor.size() - 2 : 0));
            std::replace(name.begin(), name.end(), '/', '.');
            return name;
        }
    }
    return std::string(descriptor);
}

std::string JavaSignature::Readable(std::string_view method, std::span<const JavaValue> args) {
    std::string out(method);
    out += "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) out += ", ";
        out += ReadableOfDescriptor(DescriptorOf(args[i]));
    }
    out += ")";
    return out;
}

}  // namespace engine
