/*
 * Turns the JSON values of a layout into typed field values, with one ReadValue overload per type.
 * Each overload checks the JSON kind before converting, and its result tells the caller whether
 * out may be stored. ComponentType::Field reads into a copy and writes the member only on true, so
 * a rejected value leaves the component as it was. Kind mismatches are reported through
 * FieldRead::Fail, while sprites, textures and fonts are fetched through the PrefabContext.
 */
#include "engine/prefab/FieldReaders.h"

#include <cstdint>
#include <limits>

#include "engine/prefab/PrefabContext.h"
#include "engine/render/RichText.h"

namespace engine::prefab {
namespace {

// out must have room for max floats. Entries past the array's length keep what the caller put
// there, and a failure midway may leave the first ones overwritten.
bool Numbers(const Json& j, float* out, size_t min, size_t max) {
    if (!j.is_array() || j.size() < min || j.size() > max) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace

// The result is false in every case, so that a reader can report and give up in one return
// statement.
bool FieldRead::Fail(std::string_view message) const {
    context.Report(node, "field '" + std::string(key) + "': " + std::string(message));
    return false;
}

bool ReadValue(const Json& j, bool& out, const FieldRead& r) {
    if (!j.is_boolean()) return r.Fail("expected true or false");
    out = j.get<bool>();
    return true;
}

bool ReadValue(const Json& j, int& out, const FieldRead& r) {
    // A number written as 3.0 is a float to the JSON library and is rejected too.
    if (!j.is_number_integer()) return r.Fail("expected a whole number");
    // Unsigned values are compared as uint64_t because a huge one would wrap when read as int64_t:
    // 18446744073709551615 would become -1 and pass. 2147483648 is rejected, -2147483648 is
    // accepted.
    const bool inRange = j.is_number_unsigned()
                             ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                             : j.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                   j.get<int64_t>() <= std::numeric_limits<int>::max();
    if (!inRange) return r.Fail("number out of range");
    out = static_cast<int>(j.get<int64_t>());
    return true;
}

bool ReadValue(const Json& j, float& out, const FieldRead& r) {
    if (!j.is_number()) return r.Fail("expected a number");
    out = j.get<float>();
    return true;
}

bool ReadValue(const Json& j, double& out, const FieldRead& r) {
    if (!j.is_number()) return r.Fail("expected a number");
    out = j.get<double>();
    return true;
}

bool ReadValue(const Json& j, std::string& out, const FieldRead& r) {
    if (!j.is_string()) return r.Fail("expected a string");
    out = j.get<std::string>();
    return true;
}

bool ReadValue(const Json& j, Vector2& out, const FieldRead& r) {
    float v[2] = {};
    if (Numbers(j, v, 2, 2)) {
        out = {v[0], v[1]};
        return true;
    }
    if (j.is_object() && j.contains("x") && j.contains("y") && j["x"].is_number() && j["y"].is_number()) {
        out = {j["x"].get<float>(), j["y"].get<float>()};
        return true;
    }
    return r.Fail("expected [x, y]");
}

bool ReadValue(const Json& j, Vector3& out, const FieldRead& r) {
    float v[3] = {};
    if (Numbers(j, v, 2, 3)) {
        // Two numbers are enough: [1, 2] becomes (1, 2, 0). The object form below likewise takes 0
        // for an absent z.
        out = {v[0], v[1], j.size() == 3 ? v[2] : 0.0f};
        return true;
    }
    if (j.is_object() && j.contains("x") && j.contains("y") && j["x"].is_number() && j["y"].is_number()) {
        out = {j["x"].get<float>(), j["y"].get<float>(), j.value("z", 0.0f)};
        return true;
    }
    return r.Fail("expected [x, y, z]");
}

bool ReadValue(const Json& j, Color& out, const FieldRead& r) {
    if (j.is_string()) {
        if (auto c = RichText::ParseColor(j.get<std::string>())) {
            out = *c;
            return true;
        }
        return r.Fail("'" + j.get<std::string>() + "' is not a colour");
    }
    // Alpha starts at 1 and Numbers leaves it alone for three entries, so [1, 0, 0] gives (1, 0,
    // 0, 1). Array components are stored as written, without scaling or clamping.
    float v[4] = {0, 0, 0, 1};
    if (Numbers(j, v, 3, 4)) {
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    return r.Fail("expected \"#RRGGBBAA\" or [r, g, b, a]");
}

bool ReadValue(const Json& j, Rect& out, const FieldRead& r) {
    float v[4] = {};
    if (!Numbers(j, v, 4, 4)) return r.Fail("expected [x, y, width, height]");
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ReadValue(const Json& j, std::shared_ptr<Sprite>& out, const FieldRead& r) {
    // A JSON null is a valid value that clears the field, hence true; with false the member would
    // keep its old sprite.
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return r.Fail("expected a sprite name \"<Sheet>/<sprite>\"");
    out = r.context.LoadSprite(j.get<std::string>(), r.node);
    // After a failed load out is null, but false stops the caller from storing it. Textures and
    // fonts below follow the same rules.
    return out != nullptr;
}

bool ReadValue(const Json& j, std::shared_ptr<Texture>& out, const FieldRead& r) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return r.Fail("expected an asset path");
    out = r.context.LoadTexture(j.get<std::string>(), r.node);
    return out != nullptr;
}

bool ReadValue(const Json& j, std::shared_ptr<Font>& out, const FieldRead& r) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return r.Fail("expected an asset path");
    out = r.context.LoadFont(j.get<std::string>(), r.node);
    return out != nullptr;
}

// The search starts from r.node, so the objects it may name must already exist; that is why object
// references are read deferred. Unlike the asset readers, this one rejects a JSON null. Both
// failures return null after a report.
GameObject* ReadObjectPath(const Json& j, const FieldRead& r) {
    if (!j.is_string()) {
        r.Fail("expected an object path");
        return nullptr;
    }
    GameObject* obj = r.context.FindObject(r.node, j.get<std::string>());
    if (!obj) r.Fail("no object at '" + j.get<std::string>() + "'");
    return obj;
}

}  // namespace engine::prefab
