/*
 * Stands in for a Java machine on the desktop: classes are entries in the _classes table, and
 * their methods and constructors are C++ callables stored under a name and parameter descriptor. A
 * call turns its arguments into such a key, looks up the body, checks that object arguments come
 * from this backend, and runs a copy of the body. What goes wrong on the way, including a
 * DesktopJavaException thrown by a body, is reported through Fail and answered with an empty
 * value. The constructor fills the table with the java.lang box classes, using the same Define
 * functions that serve other classes.
 */
#include "engine/bridge/DesktopJavaBackend.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/bridge/DesktopBoxedObject.h"
#include "engine/bridge/DesktopJavaException.h"
#include "engine/bridge/JavaSignature.h"
#include "engine/bridge/Utf16.h"

namespace engine {
namespace {

// Folds only the ASCII letters, so the result does not depend on the locale; other bytes must
// match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Integer.parseInt / Long.parseLong: an optional sign and decimal digits, nothing else.
template <typename T>
T ParseJavaInteger(std::string_view text) {
    // std::from_chars accepts a minus but no plus, so a leading plus is removed by hand: "+42" is
    // read as "42". The original text is kept for the error message and for the sign check below.
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    T value{};
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must use up the whole text: "12a" stops at the "a" and throws. A value beyond T,
    // such as "3000000000" for int32_t, sets error and throws too. The last test refuses "+-5",
    // which would otherwise be read as -5 once the plus is gone.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        (text.size() > 1 && text[0] == '+' && text[1] == '-')) {
        throw DesktopJavaException("java.lang.NumberFormatException: For input string: \"" +
                                   std::string(text) + "\"");
    }
    return value;
}

double ParseJavaDouble(std::string_view text) {
    double value = 0;
    // Parsing stops at the first character that does not fit, so for "1.5x" end falls short of the
    // text and the check below throws.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw DesktopJavaException("java.lang.NumberFormatException: For input string: \"" +
                                   std::string(text) + "\"");
    }
    return value;
}

// Java's (int) and (long) casts of a double saturate and map NaN to 0.
template <typename T>
T JavaNarrow(double value) {
    // NaN compares false with everything, so without this test it would slip past both limits into
    // a cast that is undefined for it.
    if (std::isnan(value)) return 0;
    // Narrowing 3e9 to int32_t gives 2147483647. The largest int64_t has no exact double and
    // rounds up to 2^63, so the comparison must be >=: 2^63 itself no longer fits, and casting it
    // would be undefined.
    if (value >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    if (value <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    return static_cast<T>(value);
}

std::string JavaDoubleText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    double magnitude = std::fabs(value);
    // Java writes plain decimals from 0.001 up to, but not including, ten million, and for zero;
    // other magnitudes take an exponent.
    bool plain = magnitude == 0 || (magnitude >= 1e-3 && magnitude < 1e7);
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      plain ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buffer, error == std::errc() ? end : buffer);
    if (plain) {
        // to_chars writes the shortest digits that read back to the same double, so 5 comes out as
        // "5" and needs the ".0" that Java shows. Negative zero becomes "-0.0".
        if (text.find('.') == std::string::npos) text += ".0";
        return text;
    }
    size_t e = text.find('e');
    std::string mantissa = text.substr(0, e), exponent = text.substr(e + 1);
    if (mantissa.find('.') == std::string::npos) mantissa += ".0";
    if (!exponent.empty() && exponent.front() == '+') exponent.erase(0, 1);
    return mantissa + "E" + exponent;
}

std::shared_ptr<DesktopJavaObject> Box(std::string_view className, JavaValue value) {
    return std::make_shared<DesktopBoxedObject>(std::string(className), std::move(value));
}

// The cast is unchecked. Call picks a body by the object's class name, so an object carrying one
// of the box class names must really be a DesktopBoxedObject.
const JavaValue& HeldValue(DesktopJavaObject& self) {
    return static_cast<DesktopBoxedObject&>(self).value;
}

// A long beyond 2^53 may be rounded here, which is why intValue and longValue deal with held
// integers before they turn to this. Values that are not numbers give 0.
double NumberOf(const JavaValue& value) {
    if (auto* i = std::get_if<int32_t>(&value)) return *i;
    if (auto* l = std::get_if<int64_t>(&value)) return static_cast<double>(*l);
    if (auto* d = std::get_if<double>(&value)) return *d;
    return 0;
}

std::string TextOfValue(const JavaValue& value) {
    if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (auto* l = std::get_if<int64_t>(&value)) return std::to_string(*l);
    if (auto* d = std::get_if<double>(&value)) return JavaDoubleText(*d);
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    return {};
}

}  // namespace

DesktopJavaBackend::DesktopJavaBackend() {
    DefineBoxes();
}

void DesktopJavaBackend::DefineBoxes() {
    const std::string kString = "Ljava/lang/String;";
    // Reading a[0] relies on NewObject having matched a descriptor with one parameter before it
    // runs the constructor.
    auto text = [](std::span<const JavaValue> a) { return DesktopBoxedObject::TextOf(a[0]); };

    DefineConstructor("java.lang.String", "()", [](auto) { return Box("java.lang.String", std::string()); });
    DefineConstructor("java.lang.String", "(" + kString + ")",
                      [text](auto a) { return Box("java.lang.String", text(a)); });
    DefineMethod("java.lang.String", "length", "()I", [](DesktopJavaObject& self, auto) -> JavaValue {
        // Java counts UTF-16 units rather than bytes: an emoji outside the basic plane takes four
        // bytes in UTF-8 but counts as 2.
        return static_cast<int32_t>(Utf8ToUtf16(std::get<std::string>(HeldValue(self))).size());
    });

    DefineConstructor("java.lang.Boolean", "(Z)",
                      [](auto a) { return Box("java.lang.Boolean", std::get<bool>(a[0])); });
    // Text other than "true", in whatever case, gives false; unlike the number constructors, this
    // one does not throw.
    DefineConstructor("java.lang.Boolean", "(" + kString + ")",
                      [text](auto a) { return Box("java.lang.Boolean", EqualsIgnoreCase(text(a), "true")); });
    DefineMethod("java.lang.Boolean", "booleanValue", "()Z",
                 [](DesktopJavaObject& self, auto) { return HeldValue(self); });

    // The value can be stored as it came, because the "(I)" key already fixed its type. The Long
    // and Double constructors rely on the same.
    DefineConstructor("java.lang.Integer", "(I)", [](auto a) { return Box("java.lang.Integer", a[0]); });
    DefineConstructor("java.lang.Integer", "(" + kString + ")", [text](auto a) {
        return Box("java.lang.Integer", ParseJavaInteger<int32_t>(text(a)));
    });
    DefineConstructor("java.lang.Long", "(J)", [](auto a) { return Box("java.lang.Long", a[0]); });
    DefineConstructor("java.lang.Long", "(" + kString + ")",
                      [text](auto a) { return Box("java.lang.Long", ParseJavaInteger<int64_t>(text(a))); });
    DefineConstructor("java.lang.Double", "(D)", [](auto a) { return Box("java.lang.Double", a[0]); });
    DefineConstructor("java.lang.Double", "(" + kString + ")",
                      [text](auto a) { return Box("java.lang.Double", ParseJavaDouble(text(a))); });

    // The three classes share their bodies, which choose the conversion by the type of value held
    // and not by the class name.
    for (const char* number : {"java.lang.Integer", "java.lang.Long", "java.lang.Double"}) {
        DefineMethod(number, "intValue", "()I", [](DesktopJavaObject& self, auto) -> JavaValue {
            const JavaValue& held = HeldValue(self);
            // Long to int keeps the low 32 bits, as in Java: 4294967301 becomes 5. A Double
            // holding the same number takes the JavaNarrow path and saturates at 2147483647.
            if (auto* l = std::get_if<int64_t>(&held)) return static_cast<int32_t>(*l);
            if (auto* i = std::get_if<int32_t>(&held)) return *i;
            return JavaNarrow<int32_t>(NumberOf(held));
        });
        DefineMethod(number, "longValue", "()J", [](DesktopJavaObject& self, auto) -> JavaValue {
            const JavaValue& held = HeldValue(self);
            // Returned directly, since a detour through double would change large values such as
            // 2^53 + 1.
            if (auto* l = std::get_if<int64_t>(&held)) return *l;
            if (auto* i = std::get_if<int32_t>(&held)) return static_cast<int64_t>(*i);
            return JavaNarrow<int64_t>(NumberOf(held));
        });
        DefineMethod(number, "doubleValue", "()D",
                     [](DesktopJavaObject& self, auto) -> JavaValue { return NumberOf(HeldValue(self)); });
    }
    for (const char* boxed : {"java.lang.String", "java.lang.Boolean", "java.lang.Integer", "java.lang.Long",
                              "java.lang.Double"}) {
        DefineMethod(boxed, "toString", "()" + kString,
                     [](DesktopJavaObject& self, auto) -> JavaValue { return TextOfValue(HeldValue(self)); });
    }
}

// The key is the name with the parameter list, and the return type is kept apart: "add" with
// "(II)I" is stored under "add(II)" with return type "I". A caller's arguments do not reveal the
// declared return type, so FindMethod compares it separately. The descriptor must contain a
// closing parenthesis. Defining the same key again replaces the earlier entry.
void DesktopJavaBackend::DefineStatic(std::string_view className, std::string_view method,
                                      std::string_view descriptor, StaticMethod body) {
    size_t close = descriptor.find(')');
    Method entry;
    entry.returnDescriptor = std::string(descriptor.substr(close + 1));
    entry.isStatic = true;
    entry.staticBody = std::move(body);
    _classes[std::string(className)]
        .methods[std::string(method) + std::string(descriptor.substr(0, close + 1))] = std::move(entry);
}

// Shares its keys with DefineStatic, so a class cannot hold a static and an instance method of the
// same name and parameters; the later definition wins.
void DesktopJavaBackend::DefineMethod(std::string_view className, std::string_view method,
                                      std::string_view descriptor, InstanceMethod body) {
    size_t close = descriptor.find(')');
    Method entry;
    entry.returnDescriptor = std::string(descriptor.substr(close + 1));
    entry.instanceBody = std::move(body);
    _classes[std::string(className)]
        .methods[std::string(method) + std::string(descriptor.substr(0, close + 1))] = std::move(entry);
}

// The parameters include their parentheses, as in "(I)", and must equal what
// JavaSignature::Parameters builds from the arguments, or NewObject will not find the entry.
void DesktopJavaBackend::DefineConstructor(std::string_view className, std::string_view parameters,
                                           Constructor body) {
    _classes[std::string(className)].constructors[std::string(parameters)] = std::move(body);
}

// Objects of the class that are still alive stay valid as C++ objects, but later calls on them
// fail with NoClassDefFoundError, because methods are looked up by class name on each call. An
// unknown name is ignored.
void DesktopJavaBackend::RemoveClass(std::string_view className) {
    auto it = _classes.find(className);
    if (it != _classes.end()) _classes.erase(it);
}

bool DesktopJavaBackend::HasClass(std::string_view className) const {
    return _classes.contains(className);
}

// Ties the object to this backend, which is what Call and ArgumentsBelongHere later compare.
// shared_from_this needs the backend to be owned by a shared_ptr already, so this cannot be used
// from the constructor. A null pointer becomes a null JavaObject.
JavaObject DesktopJavaBackend::Wrap(std::shared_ptr<DesktopJavaObject> object) {
    if (!object) return {};
    return JavaObject(std::move(object), shared_from_this());
}

bool DesktopJavaBackend::ArgumentsBelongHere(std::span<const JavaValue> args, std::string_view className,
                                             std::string_view method) {
    for (const JavaValue& arg : args) {
        const JavaObject* object = std::get_if<JavaObject>(&arg);
        // Null references pass, as they belong to no backend in particular.
        if (object && !object->IsNull() && object->Backend() != this) {
            Fail("Java call " + ReadableCall(className, method, args) +
                 " was given an object of another bridge backend");
            return false;
        }
    }
    return true;
}

std::string DesktopJavaBackend::ReadableCall(std::string_view className, std::string_view method,
                                             std::span<const JavaValue> args) {
    return std::string(className) + "." + JavaSignature::Readable(method, args);
}

// Checks in turn the class, the key, the kind of method, the result type and the owners of the
// arguments; the first failure is reported and gives nullptr. The pointer returned leads into
// _classes and holds only until that entry is changed or removed, so callers copy the body before
// running it.
const DesktopJavaBackend::Method* DesktopJavaBackend::FindMethod(std::string_view className,
                                                                 std::string_view method,
                                                                 std::span<const JavaValue> args,
                                                                 bool isStatic, JavaType result) {
    // The readable signature only goes into failure messages, so it is built only for them.
    auto readable = [&] { return ReadableCall(className, method, args); };
    auto cls = _classes.find(className);
    if (cls == _classes.end()) {
        Fail("java.lang.NoClassDefFoundError: " + std::string(className));
        return nullptr;
    }
    // An exact lookup in the one class: no superclass is searched and no nearby overload is tried.
    auto found = cls->second.methods.find(std::string(method) + JavaSignature::Parameters(args));
    // A method of the wrong kind counts as missing, so a static call never reaches an empty
    // staticBody of an instance method.
    if (found == cls->second.methods.end() || found->second.isStatic != isStatic) {
        Fail(std::string("java.lang.NoSuchMethodError: ") + (isStatic ? "static " : "") + readable());
        return nullptr;
    }
    if (!JavaSignature::ResultFits(found->second.returnDescriptor, result)) {
        Fail("Java method " + readable() + " returns " +
             JavaSignature::ReadableOfDescriptor(found->second.returnDescriptor) + ", not " +
             JavaSignature::ReadableOfDescriptor(JavaSignature::ResultDescriptor(result)));
        return nullptr;
    }
    if (!ArgumentsBelongHere(args, className, method)) return nullptr;
    return &found->second;
}

JavaValue DesktopJavaBackend::CallStatic(std::string_view className, std::string_view method, JavaType result,
                                         std::span<const JavaValue> args) {
    const Method* found = FindMethod(className, method, args, true, result);
    if (!found) return {};
    StaticMethod body = found->staticBody;  // a body may redefine classes while it runs
    try {
        JavaValue answer = body(args);
        // A caller that asked for Void gets an empty value, whatever the body returned.
        return result == JavaType::Void ? JavaValue() : answer;
    } catch (const DesktopJavaException& e) {
        // Only DesktopJavaException stands for a Java exception; other C++ exceptions pass through
        // to the caller.
        Fail("Java exception in " + std::string(className) + "." + std::string(method) + ": " + e.what());
        return {};
    }
}

JavaValue DesktopJavaBackend::Call(const JavaObject& target, std::string_view method, JavaType result,
                                   std::span<const JavaValue> args) {
    // An empty reference gives null here as well, and is reported with the same message as a
    // foreign object.
    auto* self = dynamic_cast<DesktopJavaObject*>(target.Ref().get());
    if (!self || target.Backend() != this) {
        Fail("Java call " + std::string(method) + " on an object of another bridge backend");
        return {};
    }
    std::string className = self->ClassName();
    const Method* found = FindMethod(className, method, args, false, result);
    if (!found) return {};
    // Copied for the same reason as in CallStatic: the body may replace or remove its own entry.
    InstanceMethod body = found->instanceBody;
    // The body works on a bare reference to the object and may drop the last outside hold on it,
    // for instance by overwriting the variable that target refers to.
    std::shared_ptr<JavaObjectRef> keepAlive = target.Ref();
    try {
        JavaValue answer = body(*self, args);
        return result == JavaType::Void ? JavaValue() : answer;
    } catch (const DesktopJavaException& e) {
        Fail("Java exception in " + className + "." + std::string(method) + ": " + e.what());
        return {};
    }
}

JavaObject DesktopJavaBackend::NewObject(std::string_view className, std::span<const JavaValue> args) {
    // "<init>" is the name the Java machine gives constructors; here it appears only in messages,
    // as constructors are stored by parameters alone.
    auto readable = [&] { return ReadableCall(className, "<init>", args); };
    auto cls = _classes.find(className);
    if (cls == _classes.end()) {
        Fail("java.lang.NoClassDefFoundError: " + std::string(className));
        return {};
    }
    auto found = cls->second.constructors.find(JavaSignature::Parameters(args));
    if (found == cls->second.constructors.end()) {
        Fail("java.lang.NoSuchMethodError: " + readable());
        return {};
    }
    // Comes after the lookup, so a missing constructor is reported before a foreign argument.
    if (!ArgumentsBelongHere(args, className, "<init>")) return {};
    Constructor body = found->second;
    try {
        // A constructor body that returns a null pointer yields a null JavaObject without a report
        // through Fail.
        return Wrap(body(args));
    } catch (const DesktopJavaException& e) {
        Fail("Java exception in " + readable() + ": " + e.what());
        return {};
    }
}

}  // namespace engine
