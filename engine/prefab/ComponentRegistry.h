#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/prefab/FieldReaders.h"
#include "engine/prefab/PrefabContext.h"

namespace engine::prefab {

/// A component type as layouts see it: how to create it, the fields a layout may set, and the
/// fields bound to named children when a prefab is instantiated.
struct ComponentTypeInfo {
    struct Field {
        std::string key;
        std::function<void(Component&, const Json&, PrefabContext&)> read;
        /// Read once the whole tree exists (object references).
        bool deferred = false;
        /// Points an object reference of a copy at the copy's tree; empty for plain values.
        std::function<void(Component&, const CloneMap&)> remap;
    };
    struct Binding {
        std::string childName;
        bool optional = false;
        /// Sets the field from the found object; false when it lacks what the field wants.
        std::function<bool(Component&, GameObject*)> assign;
        std::function<void(Component&, const CloneMap&)> remap;
        /// The type the field holds, for messages.
        const std::type_info* wanted = nullptr;
    };

    std::string name;
    std::type_index type;
    /// Empty for abstract types, which only lend their fields and bindings through Inherit.
    std::function<std::unique_ptr<Component>()> create;
    std::vector<Field> fields;
    std::vector<Binding> bindings;
    std::vector<std::type_index> bases;
};

/// Describes a registered type: `Register<UIHomeView>("UIHomeView").Inherit<UIBase>()
/// .Bind("PlayBtn", &UIHomeView::PlayBtn).Field("speed", &UIHomeView::speed)`.
template <typename T>
class ComponentType {
public:
    explicit ComponentType(ComponentTypeInfo& info) : _info(&info) {}

    /// A value a layout may set under `key`: numbers, strings, bools, Vector2/3, Color, Rect,
    /// sprites, textures, fonts, object references by path and lists of these.
    template <typename V, typename Owner>
    ComponentType& Field(std::string key, V Owner::*member);
    /// An enumeration set by name (or by number).
    template <typename E, typename Owner>
    ComponentType& Enum(std::string key, E Owner::*member, std::vector<std::pair<std::string, E>> names);
    /// A value with its own reader; `deferred` readers run once the whole tree exists.
    ComponentType& Custom(std::string key, std::function<void(T&, const Json&, PrefabContext&)> read,
                          bool deferred = false);
    /// Binds the field to the object named `childName` (the component's own object, else the nearest
    /// descendant of that name): the object itself, its transform or its component of the field's
    /// type. A layout may point a binding elsewhere with "bind": {"<childName>": "<path>"}. A missing
    /// object or component is a reported problem.
    template <typename C, typename Owner>
    ComponentType& Bind(std::string childName, C* Owner::*member);
    /// The same, for a field that may stay null.
    template <typename C, typename Owner>
    ComponentType& BindOptional(std::string childName, C* Owner::*member);
    /// Takes the fields and bindings of a registered base type (looked up when first used).
    template <typename Base>
    ComponentType& Inherit();

private:
    template <typename C, typename Owner>
    ComponentType& AddBinding(std::string childName, C* Owner::*member, bool optional);
    ComponentTypeInfo* _info;
};

/// Component types by name, for prefab layouts. The engine's own UI types are registered from the
/// start; game libraries register theirs (each type once) before their prefabs are instantiated.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    /// Registers T (default-constructible) under `typeName`; registering a name again replaces it.
    template <typename T>
    ComponentType<T> Register(std::string typeName);
    /// Registers fields and bindings of a type that layouts do not create (an abstract base).
    template <typename T>
    ComponentType<T> RegisterAbstract(std::string typeName);

    bool Has(std::string_view typeName) const;
    std::vector<std::string> TypeNames() const;
    /// The type registered under that name, or null.
    const ComponentTypeInfo* Find(std::string_view typeName) const;
    const ComponentTypeInfo* Find(std::type_index type) const;
    /// Fields then bindings of a type with those of its bases first, for reading a layout.
    std::vector<const ComponentTypeInfo::Field*> AllFields(const ComponentTypeInfo& info) const;
    std::vector<const ComponentTypeInfo::Binding*> AllBindings(const ComponentTypeInfo& info) const;

    /// Points the bound and referenced fields of an instantiated copy at the copy's tree; a
    /// registered component calls it from its RemapReferences.
    void RemapReferences(Component& copy, const CloneMap& map) const;

private:
    ComponentRegistry() = default;
    ComponentTypeInfo& Add(std::string typeName, std::type_index type,
                           std::function<std::unique_ptr<Component>()> create);
    void CollectBases(const ComponentTypeInfo& info, std::vector<const ComponentTypeInfo*>& out,
                      int depth) const;

    std::map<std::string, std::unique_ptr<ComponentTypeInfo>, std::less<>> _byName;
    std::unordered_map<std::type_index, ComponentTypeInfo*> _byType;
};

/// Registers a type when constructed, for a namespace-scope constant in the type's .cpp file:
/// `const engine::prefab::Registration<UIHomeView> kType("UIHomeView", [](auto& t) { t.Bind(...); });`
/// The linker only keeps it when the file is linked in, so a static library's types also need the
/// library linked whole (or an explicit registration call).
template <typename T>
struct Registration {
    explicit Registration(std::string typeName, std::function<void(ComponentType<T>&)> describe = {}) {
        ComponentType<T> type = ComponentRegistry::Instance().Register<T>(std::move(typeName));
        if (describe) describe(type);
    }
};

// ---- templates

template <typename T>
template <typename V, typename Owner>
ComponentType<T>& ComponentType<T>::Field(std::string key, V Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>, "the field must belong to T or one of its bases");
    ComponentTypeInfo::Field f;
    f.key = key;
    f.deferred = kIsDeferred<V>;
    f.read = [member, key](Component& c, const Json& j, PrefabContext& ctx) {
        Owner& owner = static_cast<T&>(c);
        V value = owner.*member;
        if (ReadValue(j, value, FieldRead{ctx, c.GetGameObject(), key})) owner.*member = std::move(value);
    };
    if constexpr (kIsObjectRef<V>) {
        f.remap = [member](Component& c, const CloneMap& map) {
            Owner& owner = static_cast<T&>(c);
            owner.*member = map.Remap(owner.*member);
        };
    } else if constexpr (IsObjectRefList<V>::value) {
        f.remap = [member](Component& c, const CloneMap& map) {
            Owner& owner = static_cast<T&>(c);
            for (auto& p : owner.*member) p = map.Remap(p);
        };
    }
    _info->fields.push_back(std::move(f));
    return *this;
}

template <typename T>
template <typename E, typename Owner>
ComponentType<T>& ComponentType<T>::Enum(std::string key, E Owner::*member,
                                         std::vector<std::pair<std::string, E>> names) {
    static_assert(std::is_base_of_v<Owner, T>, "the field must belong to T or one of its bases");
    ComponentTypeInfo::Field f;
    f.key = key;
    f.read = [member, key, names = std::move(names)](Component& c, const Json& j, PrefabContext& ctx) {
        Owner& owner = static_cast<T&>(c);
        const FieldRead r{ctx, c.GetGameObject(), key};
        if (j.is_number_integer()) {
            // Only the listed values: a number outside them would make a value no code expects.
            for (const auto& [name, value] : names) {
                if (j.get<long long>() == static_cast<long long>(value)) {
                    owner.*member = value;
                    return;
                }
            }
        } else if (j.is_string()) {
            for (const auto& [name, value] : names) {
                if (name == j.get<std::string>()) {
                    owner.*member = value;
                    return;
                }
            }
        }
        std::string known;
        for (const auto& [name, value] : names) known += (known.empty() ? "" : ", ") + name;
        r.Fail("expected one of " + known);
    };
    _info->fields.push_back(std::move(f));
    return *this;
}

template <typename T>
ComponentType<T>& ComponentType<T>::Custom(std::string key,
                                           std::function<void(T&, const Json&, PrefabContext&)> read,
                                           bool deferred) {
    ComponentTypeInfo::Field f;
    f.key = std::move(key);
    f.deferred = deferred;
    f.read = [read = std::move(read)](Component& c, const Json& j, PrefabContext& ctx) {
        read(static_cast<T&>(c), j, ctx);
    };
    _info->fields.push_back(std::move(f));
    return *this;
}

template <typename T>
template <typename C, typename Owner>
ComponentType<T>& ComponentType<T>::Bind(std::string childName, C* Owner::*member) {
    return AddBinding(std::move(childName), member, false);
}

template <typename T>
template <typename C, typename Owner>
ComponentType<T>& ComponentType<T>::BindOptional(std::string childName, C* Owner::*member) {
    return AddBinding(std::move(childName), member, true);
}

template <typename T>
template <typename C, typename Owner>
ComponentType<T>& ComponentType<T>::AddBinding(std::string childName, C* Owner::*member, bool optional) {
    static_assert(std::is_base_of_v<Owner, T>, "the field must belong to T or one of its bases");
    static_assert(kIsObjectRef<C*>, "a binding holds a GameObject, a Transform or a Component");
    ComponentTypeInfo::Binding b;
    b.childName = std::move(childName);
    b.optional = optional;
    b.wanted = &typeid(C);
    b.assign = [member](Component& c, GameObject* found) {
        Owner& owner = static_cast<T&>(c);
        if constexpr (std::is_same_v<C, GameObject>) {
            owner.*member = found;
        } else if constexpr (std::is_base_of_v<Transform, C>) {
            owner.*member = found ? dynamic_cast<C*>(found->GetTransform()) : nullptr;
        } else {
            owner.*member = found ? found->GetComponent<C>() : nullptr;
        }
        return owner.*member != nullptr;
    };
    b.remap = [member](Component& c, const CloneMap& map) {
        Owner& owner = static_cast<T&>(c);
        owner.*member = map.Remap(owner.*member);
    };
    _info->bindings.push_back(std::move(b));
    return *this;
}

template <typename T>
template <typename Base>
ComponentType<T>& ComponentType<T>::Inherit() {
    static_assert(std::is_base_of_v<Base, T>, "Inherit takes a base class of T");
    _info->bases.emplace_back(typeid(Base));
    return *this;
}

template <typename T>
ComponentType<T> ComponentRegistry::Register(std::string typeName) {
    static_assert(std::is_base_of_v<Component, T>, "T must be a component");
    static_assert(std::is_default_constructible_v<T>, "layouts create components without arguments");
    return ComponentType<T>(
        Add(std::move(typeName), typeid(T), [] { return std::unique_ptr<Component>(new T()); }));
}

template <typename T>
ComponentType<T> ComponentRegistry::RegisterAbstract(std::string typeName) {
    static_assert(std::is_base_of_v<Component, T>, "T must be a component");
    return ComponentType<T>(Add(std::move(typeName), typeid(T), nullptr));
}

}  // namespace engine::prefab
