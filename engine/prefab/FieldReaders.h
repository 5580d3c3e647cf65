#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Font;
class Sprite;
class Texture;
}  // namespace engine

namespace engine::prefab {

class PrefabContext;
using Json = nlohmann::json;

/// One field being read: where the value goes and whom to tell when it is wrong.
struct FieldRead {
    PrefabContext& context;
    /// The object of the component being filled.
    GameObject* node;
    std::string_view key;

    /// Reports "field '<key>': <message>" and returns false.
    bool Fail(std::string_view message) const;
};

/// Object references in layouts: a path string (see PrefabContext::FindObject) resolved once the
/// whole tree exists.
template <typename V>
inline constexpr bool kIsObjectRef = std::is_pointer_v<V> &&
                                     (std::is_base_of_v<Component, std::remove_pointer_t<V>> ||
                                      std::is_base_of_v<Transform, std::remove_pointer_t<V>> ||
                                      std::is_same_v<GameObject, std::remove_pointer_t<V>>);

template <typename V>
struct IsObjectRefList : std::false_type {};
template <typename V>
struct IsObjectRefList<std::vector<V>> : std::bool_constant<kIsObjectRef<V>> {};

template <typename V>
inline constexpr bool kIsDeferred = kIsObjectRef<V> || IsObjectRefList<V>::value;

// Readers of the layout's value forms. Each returns false (after reporting) when the JSON does not fit.
bool ReadValue(const Json& j, bool& out, const FieldRead& r);
bool ReadValue(const Json& j, int& out, const FieldRead& r);
bool ReadValue(const Json& j, float& out, const FieldRead& r);
bool ReadValue(const Json& j, double& out, const FieldRead& r);
bool ReadValue(const Json& j, std::string& out, const FieldRead& r);
/// [x, y] or {"x": .., "y": ..}.
bool ReadValue(const Json& j, Vector2& out, const FieldRead& r);
/// [x, y, z] (z optional) or {"x", "y", "z"}.
bool ReadValue(const Json& j, Vector3& out, const FieldRead& r);
/// "#RRGGBB", "#RRGGBBAA", a colour name, or [r, g, b, a] in 0..1.
bool ReadValue(const Json& j, Color& out, const FieldRead& r);
/// [x, y, width, height].
bool ReadValue(const Json& j, Rect& out, const FieldRead& r);
/// "<Sheet>/<sprite>" or a picture's asset path; null clears.
bool ReadValue(const Json& j, std::shared_ptr<Sprite>& out, const FieldRead& r);
bool ReadValue(const Json& j, std::shared_ptr<Texture>& out, const FieldRead& r);
bool ReadValue(const Json& j, std::shared_ptr<Font>& out, const FieldRead& r);

/// An object, its transform or one of its components, by path; null clears.
GameObject* ReadObjectPath(const Json& j, const FieldRead& r);

template <typename V>
requires kIsObjectRef<V>
bool ReadValue(const Json& j, V& out, const FieldRead& r) {
    using C = std::remove_pointer_t<V>;
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    GameObject* obj = ReadObjectPath(j, r);
    if (!obj) return false;
    if constexpr (std::is_same_v<C, GameObject>) {
        out = obj;
    } else if constexpr (std::is_base_of_v<Transform, C>) {
        out = dynamic_cast<C*>(obj->GetTransform());
        if (!out) return r.Fail("the object has no transform of the wanted kind");
    } else {
        out = obj->GetComponent<C>();
        if (!out) return r.Fail("the object has no component of the wanted type");
    }
    return true;
}

template <typename V>
bool ReadValue(const Json& j, std::vector<V>& out, const FieldRead& r) {
    if (!j.is_array()) return r.Fail("expected an array");
    std::vector<V> values;
    values.reserve(j.size());
    bool ok = true;
    for (const Json& item : j) {
        V v{};
        ok = ReadValue(item, v, r) && ok;
        values.push_back(std::move(v));
    }
    out = std::move(values);
    return ok;
}

}  // namespace engine::prefab
