#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>

namespace Framework {

/// A readable name of a listener argument type ("Int32", "String", else the C++ type name).
std::string CallBackArgName(const std::type_info& type);

/// A listener of the event bus taking `Args...` (none to five). Besides being callable it has
/// an identity, so that the listener that was added can be removed again: two CallBacks are
/// equal when they bind the same member function to the same object, name the same free
/// function, or were made from a function object with the same owner token.
template <class... Args>
class CallBack {
    static_assert(sizeof...(Args) <= 5, "a listener takes at most five arguments");

  public:
    using Function = std::function<void(Args...)>;

    CallBack() = default;

    template <class C>
    CallBack(C* object, void (C::*method)(Args...)) : _owner(object), _kind(&typeid(method)) {
        StoreKey(method);
        if (object) _invoke = [object, method](Args... args) { (object->*method)(args...); };
    }

    template <class C>
    CallBack(const C* object, void (C::*method)(Args...) const) : _owner(object), _kind(&typeid(method)) {
        StoreKey(method);
        if (object) _invoke = [object, method](Args... args) { (object->*method)(args...); };
    }

    CallBack(void (*function)(Args...)) : _kind(&typeid(function)), _invoke(function) { StoreKey(function); }

    /// A function object (a lambda) identified by `owner` alone: an owner adds at most one
    /// such listener per event if it wants to remove it again.
    CallBack(const void* owner, Function function) : _owner(owner), _invoke(std::move(function)) {}

    void operator()(Args... args) const {
        if (_invoke) _invoke(args...);
    }
    explicit operator bool() const { return static_cast<bool>(_invoke); }

    bool operator==(const CallBack& other) const {
        const bool sameKind = _kind == other._kind || (_kind && other._kind && *_kind == *other._kind);
        return _owner == other._owner && sameKind && _key == other._key;
    }

    /// "CallBack" for no argument, else "CallBack<Int32,String>" and so on.
    static std::string TypeName() {
        std::string name = "CallBack";
        if constexpr (sizeof...(Args) > 0) {
            name += '<';
            bool first = true;
            ((name += (first ? "" : ","), name += CallBackArgName(typeid(Args)), first = false), ...);
            name += '>';
        }
        return name;
    }

  private:
    template <class P>
    void StoreKey(P pointer) {
        static_assert(sizeof(P) <= sizeof(Key), "unexpected member pointer size");
        std::memcpy(_key.data(), &pointer, sizeof(P));
    }

    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    const void* _owner = nullptr;
    const std::type_info* _kind = nullptr;
    Key _key{};
    Function _invoke;
};

}  // namespace Framework
