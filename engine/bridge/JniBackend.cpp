/*
 * Runs Java code from C++ through JNI: joins or creates a JVM, finds classes and methods by
 * reflection, and turns arguments and results into bridge values. Start must succeed first, since
 * it fills the class, method and primitive type handles that later lookups use. A call then gets
 * the thread's JNIEnv, opens a local reference frame, resolves the method, packs the arguments,
 * invokes it and clears what Java threw, which ends as text given to Fail. Classes and methods are
 * cached under one lock, shared by the calling threads. Without QUADRACE_HAS_JNI a second
 * implementation refuses the calls.
 */
#include "engine/bridge/JniBackend.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <mutex>
#include <unordered_map>

#include "engine/Debug.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/JavaSignature.h"
#include "engine/bridge/Utf16.h"

#if defined(QUADRACE_HAS_JNI)
#include <jni.h>
#endif

namespace engine {

#if defined(QUADRACE_HAS_JNI)

namespace {

// Used both to create a JVM and to ask for a thread's JNIEnv, so the two requests cannot disagree.
constexpr jint kJniVersion = JNI_VERSION_1_8;
constexpr const char* kMessageClass = "com/quadrace/engine/NativeMessages";
constexpr jint kStaticModifier = 0x0008;  // java.lang.reflect.Modifier.STATIC

// A thread that the bridge attached to the JVM is detached when it ends.
struct ThreadAttachment {
    // Stays null on a thread that was already attached when the bridge first used it, such as one
    // Java started; such a thread must not be detached here.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
// One per thread, so the destructor runs on the ending thread itself, which is the one
// DetachCurrentThread acts on.
thread_local ThreadAttachment tAttachment;

// Reads the UTF-16 units and converts them here, because JNI's own UTF functions deal in modified
// UTF-8. A null string becomes an empty one, so callers cannot tell the two apart.
std::string ToUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) return {};
    std::string out = Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars), length));
    env->ReleaseStringChars(text, chars);
    return out;
}

// Returns a local reference, or null with a Java exception pending when the string cannot be made;
// the caller must check before its next JNI call.
jstring NewJString(JNIEnv* env, std::string_view utf8) {
    std::u16string units = Utf8ToUtf16(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

// Class.forName style to the form JNI's FindClass takes: "java.lang.String" becomes
// "java/lang/String". A name that already has slashes passes unchanged.
std::string Slashed(std::string_view dotted) {
    std::string out(dotted);
    for (char& c : out) {
        if (c == '.') c = '/';
    }
    return out;
}

// Java calls this on whichever thread sends the message. The three strings are converted to UTF-8
// before posting because the jstring references are valid only during this call. The parameters
// must stay in step with the descriptor given in RegisterMessageNative.
void JNICALL NativeSendMessage(JNIEnv* env, jclass, jstring receiver, jstring method, jstring argument) {
    JavaBridge::Messages().Post({ToUtf8(env, receiver), ToUtf8(env, method), ToUtf8(env, argument)});
}

// Pops every local reference a call made, so a long-lived native thread does not pile them up.
struct LocalFrame {
    JNIEnv* env;
    // Popping without a successful push would drop a frame that belongs to somebody else, so the
    // outcome is remembered.
    bool pushed;
    // The frame must be opened before the first local reference of a call. Whatever has to outlive
    // it needs a global reference, as Adopt makes, since the destructor hands nothing on to the
    // outer frame.
    LocalFrame(JNIEnv* e, jint capacity) : env(e), pushed(e->PushLocalFrame(capacity) == 0) {}
    ~LocalFrame() {
        if (pushed) env->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
};

// Calls a method of a primitive result type: on `target`, or static on `cls` when there is none. The
// result is kept as the bridge's value type `Kept` (byte, char and short widen to int).
template <typename Kept, auto OnObject, auto OnClass>
JavaValue CallPrimitive(JNIEnv* env, jclass cls, jobject target, jmethodID id, const jvalue* values) {
    // The cast decides which alternative of JavaValue is filled: a jboolean becomes bool instead
    // of a small integer, and a Java byte of -1 becomes the int32_t -1. If Java threw, the value
    // means nothing and Invoke discards it.
    return static_cast<Kept>(target ? (env->*OnObject)(target, id, values)
                                    : (env->*OnClass)(cls, id, values));
}

// Pairs the letter of a JNI primitive descriptor with the CallPrimitive instance that uses the
// matching JNI functions.
struct PrimitiveCall {
    char descriptor;
    JavaValue (*call)(JNIEnv*, jclass, jobject, jmethodID, const jvalue*);
};

// Invoke searches this by the first letter of the declared return type. Void and reference types
// are absent on purpose: a miss there means 'V' or an object or array result, which take their own
// branches.
constexpr PrimitiveCall kPrimitiveCalls[] = {
    {'Z', &CallPrimitive<bool, &JNIEnv::CallBooleanMethodA, &JNIEnv::CallStaticBooleanMethodA>},
    {'I', &CallPrimitive<int32_t, &JNIEnv::CallIntMethodA, &JNIEnv::CallStaticIntMethodA>},
    {'J', &CallPrimitive<int64_t, &JNIEnv::CallLongMethodA, &JNIEnv::CallStaticLongMethodA>},
    {'F', &CallPrimitive<float, &JNIEnv::CallFloatMethodA, &JNIEnv::CallStaticFloatMethodA>},
    {'D', &CallPrimitive<double, &JNIEnv::CallDoubleMethodA, &JNIEnv::CallStaticDoubleMethodA>},
    {'B', &CallPrimitive<int32_t, &JNIEnv::CallByteMethodA, &JNIEnv::CallStaticByteMethodA>},
    {'C', &CallPrimitive<int32_t, &JNIEnv::CallCharMethodA, &JNIEnv::CallStaticCharMethodA>},
    {'S', &CallPrimitive<int32_t, &JNIEnv::CallShortMethodA, &JNIEnv::CallStaticShortMethodA>},
};

}  // namespace

struct JniBackend::Impl {
    // What a later call needs of a resolved method. The return descriptor is "V" for a
    // constructor; otherwise it comes from the method's declared return type, not from what the
    // caller asked for.
    struct MethodInfo {
        jmethodID id = nullptr;
        std::string returnDescriptor;
    };

    JniOptions options;
    JavaVM* vm = nullptr;
    // Once set it is not cleared, so each later Start is refused at once without trying the JVM
    // again.
    bool startFailed = false;
    double startSeconds = 0;
    std::mutex startLock;
    // Guards the two maps below. It is held only for map access, not during JNI lookups, so two
    // threads may resolve the same entry at once; the first one stored wins.
    std::mutex cacheLock;
    // Keyed by the slashed name. The map owns the global references, which the destructor deletes.
    std::unordered_map<std::string, jclass> classes;
    // Keyed by class, method, parameter descriptors and kind. Resolve hands out pointers into this
    // map, which stay valid because unordered_map does not move its elements on rehash; erasing
    // entries would break that.
    std::unordered_map<std::string, MethodInfo> methods;

    // These classes are global references, since they are used from many calls and threads while a
    // local reference dies with its frame. The method ids below are plain handles and need no
    // release.
    jclass classClass = nullptr;
    jclass objectClass = nullptr;
    jclass stringClass = nullptr;
    jclass intArrayClass = nullptr;
    jclass messageClass = nullptr;
    jmethodID getMethod = nullptr;
    jmethodID getConstructor = nullptr;
    jmethodID getName = nullptr;
    jmethodID getReturnType = nullptr;
    jmethodID getModifiers = nullptr;
    jmethodID objectGetClass = nullptr;
    jmethodID throwableToString = nullptr;
    // The order is shared with the boxes array in Prepare and the indexes in ClassOfArgument;
    // change all three together.
    jobject primitiveTypes[5] = {};  // boolean, int, long, float, double

    JNIEnv* Env() const;
    bool TakeException(JNIEnv* env, std::string& text) const;
    jclass GlobalClass(JNIEnv* env, const char* slashed) const;
    bool Prepare(JNIEnv* env, std::string& error);
    void RegisterMessageNative(JNIEnv* env);
    jclass FindClass(JNIEnv* env, std::string_view dotted, std::string& error);
    jobject ClassOfArgument(JNIEnv* env, const JniBackend& owner, const JavaValue& arg) const;
    const MethodInfo* Resolve(JNIEnv* env, const JniBackend& owner, jclass cls, std::string_view className,
                              std::string_view method, std::span<const JavaValue> args, bool isStatic,
                              bool isConstructor, std::string& error);
    bool PackArguments(JNIEnv* env, const JniBackend& owner, std::span<const JavaValue> args,
                       std::vector<jvalue>& out, std::string& error) const;
    JavaValue Invoke(JNIEnv* env, jclass cls, jobject target, const MethodInfo& method, const jvalue* values,
                     JavaType wanted, JniBackend& owner, std::string& error) const;
    JavaObject Adopt(JNIEnv* env, jobject local, JniBackend& owner) const;
    /// This thread's JNIEnv; null (failed on `owner`) when the thread cannot reach the JVM.
    JNIEnv* Reach(JniBackend& owner) const;
    /// Resolves `method` on `cls`, checks that it returns `wanted`, packs the arguments and calls it
    /// (on `target`, or statically without one). A failure is left in `error`.
    JavaValue CallMethod(JNIEnv* env, JniBackend& owner, jclass cls, jobject target,
                         std::string_view className, std::string_view method, JavaType wanted,
                         std::span<const JavaValue> args, std::string& error);
};

namespace {

// A global reference to one Java object; released when the last JavaObject holding it goes.
class JniObjectRef : public JavaObjectRef {
public:
    // Takes over the global reference. The Impl is held by reference only, so it has to outlive
    // this object; Adopt passes the owning backend along with each reference it makes.
    JniObjectRef(const JniBackend::Impl& impl, jobject global) : _impl(impl), _global(global) {}
    ~JniObjectRef() override {
        // The last holder may let go on any thread, so Env may attach that thread to the JVM
        // first. When no JNIEnv can be had, nothing is deleted.
        if (JNIEnv* env = _impl.Env()) env->DeleteGlobalRef(_global);
    }
    std::string ClassName() const override {
        // The name is fetched on first use and kept, since an object's class cannot change. The
        // attempt is made once: if it fails, the name stays empty.
        std::call_once(_nameOnce, [this] {
            JNIEnv* env = _impl.Env();
            if (!env) return;
            // ClassName can be called outside any bridge call, so it brings its own frame for the
            // class and the name string.
            LocalFrame frame(env, 4);
            jclass cls = env->GetObjectClass(_global);
            auto name = static_cast<jstring>(env->CallObjectMethod(cls, _impl.getName));
            std::string ignored;
            if (!_impl.TakeException(env, ignored)) _name = ToUtf8(env, name);
        });
        return _name;
    }
    jobject Global() const { return _global; }

private:
    const JniBackend::Impl& _impl;
    jobject _global;
    mutable std::once_flag _nameOnce;
    mutable std::string _name;
};

const JniObjectRef* JniRefOf(const JavaObject& object, const JniBackend& owner) {
    // The backend is compared first because an object of another JniBackend would also pass the
    // cast below, yet it does not belong to this one.
    if (object.Backend() != &owner) return nullptr;
    return dynamic_cast<const JniObjectRef*>(object.Ref().get());
}

}  // namespace

// Gives the calling thread's JNIEnv, attaching the thread when needed. A JNIEnv is valid only on
// its own thread, so it is asked for anew on each call and must not be stored or shared.
JNIEnv* JniBackend::Impl::Env() const {
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (state == JNI_OK) return env;
    // A daemon attachment does not make the JVM wait for this thread when it shuts down. Recording
    // the JVM in the thread's attachment is what gets it detached later.
    if (state == JNI_EDETACHED &&
        vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
        tAttachment.vm = vm;
        return env;
    }
    return nullptr;
}

// Returns true when an exception was pending, and leaves none pending. The text is written only in
// that case. Call it after each JNI call that can throw, as most JNI functions must not be called
// with an exception waiting.
bool JniBackend::Impl::TakeException(JNIEnv* env, std::string& text) const {
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Has to come before toString is called, because a Java method may not be called while an
    // exception is pending.
    env->ExceptionClear();
    text = "unknown Java exception";
    // The method id is still null while Prepare is looking up the first classes, so the general
    // text stands then.
    if (thrown && throwableToString) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, throwableToString));
        // The exception's own toString may throw too; that second exception is dropped and the
        // general text kept.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (described) {
            text = ToUtf8(env, described);
            env->DeleteLocalRef(described);
        }
    }
    if (thrown) env->DeleteLocalRef(thrown);
    return true;
}

// On failure it returns null and leaves the Java exception pending, so the caller has to clear it.
jclass JniBackend::Impl::GlobalClass(JNIEnv* env, const char* slashed) const {
    jclass local = env->FindClass(slashed);
    if (!local) return nullptr;
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// Fills the handles the rest of the backend relies on and stops at the first one missing, which
// `error` names. Start treats a false result as final.
bool JniBackend::Impl::Prepare(JNIEnv* env, std::string& error) {
    LocalFrame frame(env, 32);
    // Each lookup is checked before the next JNI call, as the JNI rules require.
    auto ok = [&](const void* found, const std::string& what) {
        // Turns a failed lookup into text and clears the exception, so Start can return without
        // one pending.
        if (env->ExceptionCheck() || !found) {
            env->ExceptionClear();
            error = "the JVM lacks " + what;
            return false;
        }
        return true;
    };
    auto global = [&](jclass& out, const char* slashed, const char* what) {
        out = GlobalClass(env, slashed);
        return ok(out, what);
    };
    auto local = [&](jclass& out, const char* slashed, const char* what) {
        out = env->FindClass(slashed);
        return ok(out, what);
    };
    auto method = [&](jmethodID& out, jclass cls, const char* owner, const char* name,
                      const char* signature) {
        out = env->GetMethodID(cls, name, signature);
        return ok(out, std::string(owner) + "." + name);
    };
    jclass throwable = nullptr, methodClass = nullptr, executableClass = nullptr;
    // The order matters: each method lookup needs the class found before it, and || stops the
    // chain at the first failure, so no lookup runs on a null class.
    if (!global(classClass, "java/lang/Class", "java.lang.Class") ||
        !global(objectClass, "java/lang/Object", "java.lang.Object") ||
        !global(stringClass, "java/lang/String", "java.lang.String") ||
        !global(intArrayClass, "[I", "int[]") ||
        !local(throwable, "java/lang/Throwable", "java.lang.Throwable") ||
        !method(throwableToString, throwable, "Throwable", "toString", "()Ljava/lang/String;") ||
        !local(methodClass, "java/lang/reflect/Method", "java.lang.reflect.Method") ||
        !local(executableClass, "java/lang/reflect/Executable", "java.lang.reflect.Executable") ||
        !method(getMethod, classClass, "Class", "getMethod",
                "(Ljava/lang/String;[Ljava/lang/Class;)Ljava/lang/reflect/Method;") ||
        !method(getConstructor, classClass, "Class", "getConstructor",
                "([Ljava/lang/Class;)Ljava/lang/reflect/Constructor;") ||
        !method(getName, classClass, "Class", "getName", "()Ljava/lang/String;") ||
        !method(getReturnType, methodClass, "Method", "getReturnType", "()Ljava/lang/Class;") ||
        !method(getModifiers, executableClass, "Executable", "getModifiers", "()I") ||
        !method(objectGetClass, objectClass, "Object", "getClass", "()Ljava/lang/Class;")) {
        return false;
    }
    const char* boxes[5] = {"java/lang/Boolean", "java/lang/Integer", "java/lang/Long", "java/lang/Float",
                            "java/lang/Double"};
    for (int i = 0; i < 5; ++i) {
        jclass box = nullptr;
        if (!local(box, boxes[i], boxes[i])) return false;
        // Each box class holds its primitive's Class object in the static field TYPE; Integer.TYPE
        // is int.class. Reflection needs these, since a parameter of type int does not match
        // Integer.class.
        jfieldID type = env->GetStaticFieldID(box, "TYPE", "Ljava/lang/Class;");
        if (!ok(type, "the primitive classes")) return false;
        jobject primitive = env->GetStaticObjectField(box, type);
        if (!ok(primitive, "the primitive classes")) return false;
        primitiveTypes[i] = env->NewGlobalRef(primitive);
    }
    // Comes last and cannot fail Prepare: without the message class, calls from C++ to Java still
    // work.
    RegisterMessageNative(env);
    return true;
}

void JniBackend::Impl::RegisterMessageNative(JNIEnv* env) {
    std::string thrown;
    // The global reference also keeps the class from being unloaded, which would take the
    // registered native method with it.
    messageClass = GlobalClass(env, kMessageClass);
    if (TakeException(env, thrown) || !messageClass) {
        Debug::LogWarning(
            "The Java class path has no com.quadrace.engine.NativeMessages: Java cannot send messages");
        return;
    }
    static const JNINativeMethod kNative = {
        const_cast<char*>("sendMessage"),
        const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
        reinterpret_cast<void*>(&NativeSendMessage)};
    if (env->RegisterNatives(messageClass, &kNative, 1) != 0 || TakeException(env, thrown)) {
        Debug::LogWarning("Could not register NativeMessages.sendMessage: " + thrown);
    }
}

// Returns a global reference owned by the cache, or null with `error` set. The caller must not
// delete it.
jclass JniBackend::Impl::FindClass(JNIEnv* env, std::string_view dotted, std::string& error) {
    std::string slashed = Slashed(dotted);
    {
        std::lock_guard<std::mutex> guard(cacheLock);
        auto found = classes.find(slashed);
        if (found != classes.end()) return found->second;
    }
    jclass global = GlobalClass(env, slashed.c_str());
    std::string thrown;
    // TakeException stands first so that the pending exception is cleared even though the class is
    // null. Whatever was thrown is reported as NoClassDefFoundError with the dotted name.
    if (TakeException(env, thrown) || !global) {
        error = "java.lang.NoClassDefFoundError: " + std::string(dotted);
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(cacheLock);
    auto [it, inserted] = classes.emplace(slashed, global);
    // Another thread stored the same class in the meantime: its reference is kept and returned,
    // and the surplus one is released here.
    if (!inserted) env->DeleteGlobalRef(global);
    return it->second;
}

// Gives the Class that reflection should match for one argument. An object counts with its runtime
// class; a null object counts as java.lang.Object, in line with the descriptor in the cache key.
// For an object the result is a new local reference, otherwise a shared global one.
jobject JniBackend::Impl::ClassOfArgument(JNIEnv* env, const JniBackend& owner, const JavaValue& arg) const {
    if (const JavaObject* object = std::get_if<JavaObject>(&arg)) {
        const JniObjectRef* ref = JniRefOf(*object, owner);
        return ref ? env->GetObjectClass(ref->Global()) : objectClass;
    }
    if (std::holds_alternative<bool>(arg)) return primitiveTypes[0];
    if (std::holds_alternative<int32_t>(arg)) return primitiveTypes[1];
    if (std::holds_alternative<int64_t>(arg)) return primitiveTypes[2];
    if (std::holds_alternative<float>(arg)) return primitiveTypes[3];
    if (std::holds_alternative<double>(arg)) return primitiveTypes[4];
    if (std::holds_alternative<std::string>(arg)) return stringClass;
    if (std::holds_alternative<std::vector<int32_t>>(arg)) return intArrayClass;
    return objectClass;
}

// Finds a method or constructor through Java reflection and caches its id. Class.getMethod and
// getConstructor see public members only and match parameter types exactly: an int32_t argument
// finds f(int), not f(long), and an object argument matches its own class, not a supertype.
// Returns null on failure, with `error` normally set.
const JniBackend::Impl::MethodInfo* JniBackend::Impl::Resolve(JNIEnv* env, const JniBackend& owner,
                                                              jclass cls, std::string_view className,
                                                              std::string_view method,
                                                              std::span<const JavaValue> args, bool isStatic,
                                                              bool isConstructor, std::string& error) {
    // A static com.x.Foo.f called with a string and a bool gets the key
    // "com.x.Foo#f(Ljava/lang/String;Z)S". The parameters keep overloads apart, and the last
    // letter keeps a static and an instance request apart.
    std::string key = std::string(className) + "#" + std::string(method) + JavaSignature::Parameters(args) +
                      (isStatic ? "S" : "I");
    {
        std::lock_guard<std::mutex> guard(cacheLock);
        auto found = methods.find(key);
        if (found != methods.end()) return &found->second;
    }
    std::string readable = std::string(className) + "." + JavaSignature::Readable(method, args);
    std::string noSuchMethod =
        std::string("java.lang.NoSuchMethodError: ") + (isStatic ? "static " : "") + readable;
    std::string thrown;
    // Checks for an exception after each JNI step and words the error. The missing-method message
    // stands alone; the others get Java's text appended.
    auto failed = [&](const std::string& what) {
        if (!TakeException(env, thrown)) return false;
        error = what + (what == noSuchMethod ? "" : ": " + thrown);
        return true;
    };
    // One Class per argument, in order. With no arguments the array is empty, which matches a
    // method without parameters.
    jobjectArray types = env->NewObjectArray(static_cast<jsize>(args.size()), classClass, nullptr);
    if (failed("Java reflection failed on " + readable) || !types) return nullptr;
    for (size_t i = 0; i < args.size(); ++i) {
        env->SetObjectArrayElement(types, static_cast<jsize>(i), ClassOfArgument(env, owner, args[i]));
        if (failed("Java reflection failed on " + readable)) return nullptr;
    }
    jobject reflected = nullptr;
    if (isConstructor) {
        reflected = env->CallObjectMethod(cls, getConstructor, types);
    } else {
        jstring name = NewJString(env, method);
        if (failed("Java reflection failed on " + readable)) return nullptr;
        reflected = env->CallObjectMethod(cls, getMethod, name, types);
    }
    if (failed(noSuchMethod)) return nullptr;
    if (!reflected) {
        error = noSuchMethod;
        return nullptr;
    }
    MethodInfo info;
    info.returnDescriptor = "V";
    if (!isConstructor) {
        jint modifiers = env->CallIntMethod(reflected, getModifiers);
        if (failed("Java reflection failed on " + readable)) return nullptr;
        // getMethod finds static and instance methods alike, but JNI has separate call functions
        // for them, so a mismatch is reported as a missing method instead of being called the
        // wrong way.
        if (((modifiers & kStaticModifier) != 0) != isStatic) {
            error = noSuchMethod;
            return nullptr;
        }
        jobject returnType = env->CallObjectMethod(reflected, getReturnType);
        if (failed("Java reflection failed on " + readable) || !returnType) return nullptr;
        auto returnName = static_cast<jstring>(env->CallObjectMethod(returnType, getName));
        if (failed("Java reflection failed on " + readable)) return nullptr;
        info.returnDescriptor = JavaSignature::DescriptorOfClass(ToUtf8(env, returnName));
    }
    // Works for a reflected Method and a reflected Constructor alike, so both kinds share the rest
    // of the path.
    info.id = env->FromReflectedMethod(reflected);
    if (TakeException(env, thrown) || !info.id) {
        error = "Java method " + readable + " has no method id: " + thrown;
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(cacheLock);
    // If another thread resolved the same key first, emplace keeps that entry and returns it.
    return &methods.emplace(std::move(key), std::move(info)).first->second;
}

// Converts the arguments into the jvalue array the JNI "A" functions take. New strings and arrays
// are local references that the caller's LocalFrame releases, so the array is usable only while
// that frame is open.
bool JniBackend::Impl::PackArguments(JNIEnv* env, const JniBackend& owner, std::span<const JavaValue> args,
                                     std::vector<jvalue>& out, std::string& error) const {
    out.resize(args.size());
    std::string thrown;
    for (size_t i = 0; i < args.size(); ++i) {
        jvalue& v = out[i];
        // An argument that no branch below fills, such as a null object, goes to Java as null.
        v.l = nullptr;
        const JavaValue& arg = args[i];
        if (auto* b = std::get_if<bool>(&arg)) {
            v.z = *b ? JNI_TRUE : JNI_FALSE;
        } else if (auto* n = std::get_if<int32_t>(&arg)) {
            v.i = *n;
        } else if (auto* l = std::get_if<int64_t>(&arg)) {
            v.j = *l;
        } else if (auto* f = std::get_if<float>(&arg)) {
            v.f = *f;
        } else if (auto* d = std::get_if<double>(&arg)) {
            v.d = *d;
        } else if (auto* s = std::get_if<std::string>(&arg)) {
            v.l = NewJString(env, *s);
        } else if (auto* a = std::get_if<std::vector<int32_t>>(&arg)) {
            jintArray array = env->NewIntArray(static_cast<jsize>(a->size()));
            if (array && !env->ExceptionCheck()) {
                env->SetIntArrayRegion(array, 0, static_cast<jsize>(a->size()), a->data());
            }
            v.l = array;
        } else if (auto* o = std::get_if<JavaObject>(&arg); o && !o->IsNull()) {
            const JniObjectRef* ref = JniRefOf(*o, owner);
            // Resolve lets such an object through as java.lang.Object, so this is where it is
            // refused.
            if (!ref) {
                error = "a Java call was given an object of another bridge backend";
                return false;
            }
            v.l = ref->Global();
        }
        // Checked for each argument, so that a string or array that could not be made stops the
        // call before the next JNI call.
        if (TakeException(env, thrown)) {
            error = "Java arguments could not be made: " + thrown;
            return false;
        }
    }
    return true;
}

// Turns a local reference into a JavaObject that outlives the call, so it must run before the
// LocalFrame closes. Java null becomes a null JavaObject. The shared pointer to the backend is
// passed on because JniObjectRef refers to its Impl.
JavaObject JniBackend::Impl::Adopt(JNIEnv* env, jobject local, JniBackend& owner) const {
    if (!local) return {};
    jobject global = env->NewGlobalRef(local);
    if (!global) return {};
    return JavaObject(std::make_shared<JniObjectRef>(*this, global), owner.shared_from_this());
}

// Expects a non-empty return descriptor that CallMethod has already checked against `wanted`. Only
// a Java exception sets `error`; an empty value is returned with it.
JavaValue JniBackend::Impl::Invoke(JNIEnv* env, jclass cls, jobject target, const MethodInfo& method,
                                   const jvalue* values, JavaType wanted, JniBackend& owner,
                                   std::string& error) const {
    JavaValue answer;
    jobject object = nullptr;
    jmethodID id = method.id;
    // The call must match the declared return type even when the caller drops the result.
    const char kind = method.returnDescriptor.front();
    // An int method called for Void has the kind 'I', so it goes through CallIntMethodA and its
    // number is dropped in the switch below.
    const auto* primitive = std::find_if(std::begin(kPrimitiveCalls), std::end(kPrimitiveCalls),
                                         [kind](const PrimitiveCall& c) { return c.descriptor == kind; });
    if (kind == 'V') {
        target ? env->CallVoidMethodA(target, id, values) : env->CallStaticVoidMethodA(cls, id, values);
    } else if (primitive != std::end(kPrimitiveCalls)) {
        answer = primitive->call(env, cls, target, id, values);
    } else {
        object = target ? env->CallObjectMethodA(target, id, values)
                        : env->CallStaticObjectMethodA(cls, id, values);
    }
    std::string thrown;
    // Must come before the result is read: after an exception the returned value or reference is
    // meaningless.
    if (TakeException(env, thrown)) {
        error = thrown;
        return {};
    }
    // The casts below rely on the earlier ResultFits check. A null string gives an empty string
    // and a null array an empty vector; primitives were already converted by the call table.
    switch (wanted) {
        case JavaType::Void:
            return {};
        case JavaType::String:
            return ToUtf8(env, static_cast<jstring>(object));
        case JavaType::Object:
            return Adopt(env, object, owner);
        case JavaType::IntArray: {
            std::vector<int32_t> items;
            if (auto array = static_cast<jintArray>(object)) {
                items.resize(static_cast<size_t>(env->GetArrayLength(array)));
                env->GetIntArrayRegion(array, 0, static_cast<jsize>(items.size()), items.data());
            }
            return items;
        }
        default:
            return answer;
    }
}

JniBackend::JniBackend(JniOptions options) : _impl(std::make_unique<Impl>()) {
    _impl->options = std::move(options);
}

// Releases the cached references but leaves the JVM running, since the process may still use it.
// Without a JVM, or after a failed Prepare, Env gives null and nothing is done.
JniBackend::~JniBackend() {
    JNIEnv* env = _impl->Env();
    if (!env) return;
    for (auto& [name, cls] : _impl->classes) env->DeleteGlobalRef(cls);
    for (jobject type : _impl->primitiveTypes) {
        if (type) env->DeleteGlobalRef(type);
    }
    for (jobject cls :
         {static_cast<jobject>(_impl->classClass), static_cast<jobject>(_impl->objectClass),
          static_cast<jobject>(_impl->stringClass), static_cast<jobject>(_impl->intArrayClass)}) {
        if (cls) env->DeleteGlobalRef(cls);
    }
}

// Says only that this build contains JNI; whether a JVM library can be opened shows in Start.
bool JniBackend::Available() {
    return true;
}

namespace {

using CreateJavaVMFn = jint (*)(JavaVM**, void**, void*);
using GetCreatedJavaVMsFn = jint (*)(JavaVM**, jsize, jsize*);

struct JvmLibrary {
    CreateJavaVMFn create = nullptr;
    GetCreatedJavaVMsFn created = nullptr;
};

// The JVM library, opened on first need (or only looked up, with `load` false, when the process may
// already hold it); empty when it is not there.
JvmLibrary OpenJvm(bool load) {
    static std::mutex lock;
    static JvmLibrary library;
    std::lock_guard<std::mutex> guard(lock);
    // Only a complete pair is cached. A lookup that found nothing is repeated, so a call with
    // `load` false does not prevent a later one from loading the library.
    if (library.create && library.created) return library;
    // A JVM that hosts the game may come from another installation than the one built against.
    void* handle = RTLD_DEFAULT;
    // When the symbols are already visible in the process, that library is used and nothing is
    // opened. Otherwise RTLD_NOLOAD makes dlopen return a handle only if the library is already in
    // memory.
    if (!dlsym(handle, "JNI_GetCreatedJavaVMs")) {
        const int flags = RTLD_NOW | RTLD_GLOBAL | (load ? 0 : RTLD_NOLOAD);
        handle = dlopen(QUADRACE_LIBJVM, flags);
        if (!handle) handle = dlopen("libjvm.so", flags);
    }
    if (!handle) {
        if (load) Debug::LogError(std::string("The JVM library cannot be opened: ") + dlerror());
        return {};
    }
    library.create = reinterpret_cast<CreateJavaVMFn>(dlsym(handle, "JNI_CreateJavaVM"));
    library.created = reinterpret_cast<GetCreatedJavaVMsFn>(dlsym(handle, "JNI_GetCreatedJavaVMs"));
    if (!library.create || !library.created) {
        Debug::LogError("The JVM library lacks the JNI entry points");
        // Cleared so that callers see both entry points or neither, and may test just one.
        library = {};
    }
    return library;
}

}  // namespace

bool JniBackend::ProcessHasJvm() {
    const JvmLibrary jvm = OpenJvm(false);
    JavaVM* vm = nullptr;
    jsize count = 0;
    // A loaded library is not enough: with no JVM created yet, count is 0 and the answer is false.
    return jvm.created && jvm.created(&vm, 1, &count) == JNI_OK && count > 0;
}

// CallStatic and NewObject begin with this, so it must stay cheap once started. The lock lets one
// thread do the work while others wait for its outcome.
bool JniBackend::Start() {
    std::lock_guard<std::mutex> guard(_impl->startLock);
    // A set JVM pointer means Prepare succeeded too, because a failed Prepare resets it below
    // before the lock is released.
    if (_impl->vm) return true;
    if (_impl->startFailed) {
        Fail("The JVM did not start; the Java call is refused");
        return false;
    }
    const JvmLibrary jvm = OpenJvm(true);
    if (!jvm.create) {
        _impl->startFailed = true;
        Fail("The JVM library cannot be opened");
        return false;
    }
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jsize existing = 0;
    // A process can hold just one JVM, so an existing one is joined. The class path and options
    // given to this backend then have no effect, and the start time stays 0.
    if (jvm.created(&vm, 1, &existing) == JNI_OK && existing > 0) {
        // Set before Env is called, because Env returns null without it.
        _impl->vm = vm;
        env = _impl->Env();
    } else {
        std::vector<std::string> texts = {"-Djava.class.path=" + _impl->options.classPath,
                                          // Leaves SIGINT, SIGTERM and SIGQUIT to the game.
                                          "-Xrs"};
        texts.insert(texts.end(), _impl->options.vmOptions.begin(), _impl->options.vmOptions.end());
        std::vector<JavaVMOption> options(texts.size());
        // The options point into the strings of `texts`, which therefore must not change or go
        // away before the JVM is created. With two extra options there are four entries.
        for (size_t i = 0; i < texts.size(); ++i) options[i].optionString = texts[i].data();
        JavaVMInitArgs init{};
        init.version = kJniVersion;
        init.nOptions = static_cast<jint>(options.size());
        init.options = options.data();
        // An option the JVM does not know makes the creation fail instead of being silently
        // skipped.
        init.ignoreUnrecognized = JNI_FALSE;
        auto began = std::chrono::steady_clock::now();
        jint created = jvm.create(&vm, reinterpret_cast<void**>(&env), &init);
        _impl->startSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (created != JNI_OK) {
            _impl->startFailed = true;
            Fail("The JVM could not be created (JNI error " + std::to_string(created) + ")");
            return false;
        }
        _impl->vm = vm;
        Debug::Log("JVM started in " + std::to_string(static_cast<int>(_impl->startSeconds * 1000)) + " ms");
    }
    std::string error;
    // `env` is null here when an existing JVM was found but this thread could not be attached to
    // it.
    if (!env || !_impl->Prepare(env, error)) {
        _impl->startFailed = true;
        _impl->vm = nullptr;
        Fail("The JVM could not be prepared for the bridge: " + error);
        return false;
    }
    return true;
}

// True both for a JVM created here and for one that was joined.
bool JniBackend::IsStarted() const {
    return _impl->vm != nullptr;
}

double JniBackend::StartSeconds() const {
    return _impl->startSeconds;
}

JNIEnv* JniBackend::Impl::Reach(JniBackend& owner) const {
    JNIEnv* env = Env();
    if (!env) owner.Fail("This thread cannot reach the JVM");
    return env;
}

// The common path of static and instance calls; a null target means static. A null class is
// allowed: FindClass has then already put its reason in `error`, and that text is kept.
JavaValue JniBackend::Impl::CallMethod(JNIEnv* env, JniBackend& owner, jclass cls, jobject target,
                                       std::string_view className, std::string_view method, JavaType wanted,
                                       std::span<const JavaValue> args, std::string& error) {
    // Named only in the messages of a failed call.
    auto where = [&] { return std::string(className) + "." + std::string(method); };
    const MethodInfo* info =
        cls ? Resolve(env, owner, cls, className, method, args, target == nullptr, false, error) : nullptr;
    // Checked before the call so that a method of the wrong type is not run at all; its side
    // effects would remain even if the result were refused.
    if (info && !JavaSignature::ResultFits(info->returnDescriptor, wanted)) {
        error = "Java method " + where() + " returns " +
                JavaSignature::ReadableOfDescriptor(info->returnDescriptor) + ", not " +
                JavaSignature::ReadableOfDescriptor(JavaSignature::ResultDescriptor(wanted));
        return {};
    }
    std::vector<jvalue> values;
    if (!info || !PackArguments(env, owner, args, values, error)) {
        if (error.empty()) error = "Java class of " + where() + " is unreachable";
        return {};
    }
    // Kept apart from `error` so that the Java text can be prefixed with the class and method that
    // threw it.
    std::string thrown;
    JavaValue answer = Invoke(env, cls, target, *info, values.data(), wanted, owner, thrown);
    if (!thrown.empty()) error = "Java exception in " + where() + ": " + thrown;
    return answer;
}

JavaValue JniBackend::CallStatic(std::string_view className, std::string_view method, JavaType result,
                                 std::span<const JavaValue> args) {
    if (!Start()) return {};
    JNIEnv* env = _impl->Reach(*this);
    if (!env) return {};
    // The 16 covers the call's own references, such as the reflected method and its return type.
    // Each argument adds at most one: a class object while resolving, or a string or array while
    // packing. Three arguments ask for 19.
    LocalFrame frame(env, static_cast<jint>(args.size()) + 16);
    std::string error;
    jclass cls = _impl->FindClass(env, className, error);
    JavaValue answer = _impl->CallMethod(env, *this, cls, nullptr, className, method, result, args, error);
    if (!error.empty()) Fail(error);
    return answer;
}

// Needs no Start, because an object of this backend can only have been made after a successful
// one.
JavaValue JniBackend::Call(const JavaObject& target, std::string_view method, JavaType result,
                           std::span<const JavaValue> args) {
    const JniObjectRef* self = JniRefOf(target, *this);
    if (!self) {
        Fail("Java call " + std::string(method) + " on an object of another bridge backend");
        return {};
    }
    JNIEnv* env = _impl->Reach(*this);
    if (!env) return {};
    LocalFrame frame(env, static_cast<jint>(args.size()) + 16);
    std::string error;
    // The object's runtime class is used, so its public inherited methods are found too. The name
    // passed along serves the cache key and the messages.
    jclass cls = env->GetObjectClass(self->Global());
    JavaValue answer =
        _impl->CallMethod(env, *this, cls, self->Global(), self->ClassName(), method, result, args, error);
    if (!error.empty()) Fail(error);
    return answer;
}

// Does not use CallMethod, since JNI creates an object and runs its constructor in a single
// NewObjectA call and there is no return type to check.
JavaObject JniBackend::NewObject(std::string_view className, std::span<const JavaValue> args) {
    if (!Start()) return {};
    JNIEnv* env = _impl->Reach(*this);
    if (!env) return {};
    LocalFrame frame(env, static_cast<jint>(args.size()) + 16);
    std::string error;
    jclass cls = _impl->FindClass(env, className, error);
    const Impl::MethodInfo* info =
        cls ? _impl->Resolve(env, *this, cls, className, "<init>", args, false, true, error) : nullptr;
    std::vector<jvalue> values;
    if (!info || !_impl->PackArguments(env, *this, args, values, error)) {
        Fail(error);
        return {};
    }
    jobject made = env->NewObjectA(cls, info->id, values.data());
    std::string thrown;
    // The constructor may have thrown, or the class may be one that cannot be instantiated, such
    // as an abstract class; both arrive here as exceptions.
    if (_impl->TakeException(env, thrown) || !made) {
        Fail("Java exception in " + std::string(className) + ".<init>: " + thrown);
        return {};
    }
    return _impl->Adopt(env, made, *this);
}

#else  // no JNI in this build: the backend exists and refuses every call

// The options are kept so that construction is the same in both builds, though nothing here reads
// them.
struct JniBackend::Impl {
    JniOptions options;
};

JniBackend::JniBackend(JniOptions options) : _impl(std::make_unique<Impl>()) {
    _impl->options = std::move(options);
}
JniBackend::~JniBackend() = default;
bool JniBackend::Available() {
    return false;
}
bool JniBackend::ProcessHasJvm() {
    return false;
}
// The single place that reports the refusal in this build. The calls below go through it, so each
// refused call records its failure and then returns an empty value.
bool JniBackend::Start() {
    Fail("This build has no JNI: the Java bridge cannot start a JVM");
    return false;
}
bool JniBackend::IsStarted() const {
    return false;
}
double JniBackend::StartSeconds() const {
    return 0;
}
JavaValue JniBackend::CallStatic(std::string_view, std::string_view, JavaType, std::span<const JavaValue>) {
    Start();
    return {};
}
JavaValue JniBackend::Call(const JavaObject&, std::string_view, JavaType, std::span<const JavaValue>) {
    Start();
    return {};
}
JavaObject JniBackend::NewObject(std::string_view, std::span<const JavaValue>) {
    Start();
    return {};
}

#endif

}  // namespace engine
