#include "engine/prefab/PrefabLoader.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/FieldReaders.h"
#include "engine/prefab/PrefabContext.h"
#include "engine/ui/RectTransform.h"

namespace engine::prefab {
namespace {

using engine::ui::RectTransform;

// Where the asset build puts the sprite sheets.
constexpr std::string_view kAtlasFolder = "Assets/AssetBundle/Atlas/";

// Deeper layouts are taken for a runaway include.
constexpr int kMaxDepth = 64;

// An axis whose min and max are equal is pinned to one point of the parent, and an axis where they
// differ is stretched. "top-stretch" runs from (0, 1) to (1, 1), so x stretches while y stays at
// the top edge.
struct AnchorPreset {
    const char* name;
    Vector2 min;
    Vector2 max;
};

constexpr AnchorPreset kAnchorPresets[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},
    {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}},
    {"stretch", {0, 0}, {1, 1}},
    {"top-stretch", {0, 1}, {1, 1}},
    {"middle-stretch", {0, 0.5f}, {1, 0.5f}},
    {"bottom-stretch", {0, 0}, {1, 0}},
    {"left-stretch", {0, 0}, {0, 1}},
    {"center-stretch", {0.5f, 0}, {0.5f, 1}},
    {"right-stretch", {1, 0}, {1, 1}},
};

// These two sets only drive the "unknown key" reports. A key newly handled in BuildNode or
// ApplyRect must be added here too, or layouts that use it are reported.
const std::set<std::string> kNodeKeys = {"name", "active", "rect", "components", "children", "include"};
const std::set<std::string> kRectKeys = {"anchor", "anchorMin", "anchorMax", "pivot",
                                         "pos",    "size",      "scale",     "rotation"};

// Names the type a binding wanted, for error messages. Registered components go by their registry
// name; the object and transform classes are matched by hand after that.
std::string ReadableType(const std::type_info* type) {
    if (!type) return "the wanted type";
    if (const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(std::type_index(*type)))
        return info->name;
    if (*type == typeid(GameObject)) return "GameObject";
    if (*type == typeid(RectTransform)) return "RectTransform";
    if (*type == typeid(Transform)) return "Transform";
    return "the wanted type";
}

/// Builds one tree: objects, rectangles and components first, then the object references and the
/// bindings, which need the whole tree.
class TreeBuilder {
public:
    explicit TreeBuilder(PrefabContext& ctx) : _ctx(ctx) {}

    // The caller must keep `layout` alive during this call, because queued fields point into it.
    // Null means that the root node itself could not be built; failures further down only leave
    // gaps in the tree.
    std::unique_ptr<GameObject> Build(const nlohmann::json& layout) {
        BuildNode(layout, nullptr, 0);
        if (!_root) return nullptr;
        Resolve();
        return std::move(_root);
    }

private:
    // An object reference put off until Resolve. `value` points into a parsed layout and is not
    // owned here.
    struct PendingField {
        Ref<Component> component;
        const ComponentTypeInfo::Field* field;
        const nlohmann::json* value;
    };
    // A binding put off until Resolve. With `path` set, the object is looked up by that path;
    // without it, by the binding's child name.
    struct PendingBinding {
        Ref<Component> component;
        std::string typeName;
        const ComponentTypeInfo::Binding* binding;
        std::optional<std::string> path;
    };

    // Builds a node and its subtree, returning null when the node has to be skipped. `parent` is
    // null only for the prefab root, including a root that is itself an include. Depth starts at
    // 0, so 64 is still accepted and 65 is reported.
    GameObject* BuildNode(const nlohmann::json& node, Transform* parent, int depth) {
        GameObject* context = parent ? parent->GetGameObject() : nullptr;
        if (depth > kMaxDepth) {
            _ctx.Report(context, "layout nested too deeply");
            return nullptr;
        }
        if (!node.is_object()) {
            _ctx.Report(context, "a node must be a JSON object");
            return nullptr;
        }
        GameObject* obj = nullptr;
        if (node.contains("include")) {
            // The included prefab is built whole, with its own components and children, before
            // this node's keys are applied. That is why the node's name, active state and rect
            // override the included ones, while its components and children are added to them.
            obj = Include(node["include"], parent, depth, context);
            if (!obj) return nullptr;
            if (node.contains("name")) {
                if (node["name"].is_string()) {
                    obj->SetName(node["name"].get<std::string>());
                } else {
                    _ctx.Report(obj, "\"name\" must be a string");
                }
            }
        } else {
            std::string name = "GameObject";
            if (node.contains("name")) {
                if (node["name"].is_string()) {
                    name = node["name"].get<std::string>();
                } else {
                    _ctx.Report(context, "\"name\" must be a string");
                }
            }
            if (parent) {
                obj = GameObject::Create<RectTransform>(std::move(name), parent);
            } else {
                // Reached only for the outermost root. An include below it does not call SetRoot,
                // so a "/..." path inside an included layout starts at the root of the whole tree,
                // not at that of the included prefab.
                _root = GameObject::CreateDetached<RectTransform>(std::move(name));
                obj = _root.get();
                _ctx.SetRoot(obj);
            }
        }
        for (const auto& [key, value] : node.items()) {
            if (!kNodeKeys.count(key)) _ctx.Report(obj, "unknown node key '" + key + "'");
        }
        if (node.contains("active")) {
            if (node["active"].is_boolean()) {
                obj->SetActive(node["active"].get<bool>());
            } else {
                _ctx.Report(obj, "\"active\" must be true or false");
            }
        }
        if (node.contains("rect")) ApplyRect(obj, node["rect"]);
        if (node.contains("components")) AddComponents(obj, node["components"]);
        if (node.contains("children")) {
            const nlohmann::json& children = node["children"];
            if (!children.is_array()) {
                _ctx.Report(obj, "\"children\" must be an array");
            } else {
                // The result is ignored on purpose: a child that fails has been reported, and its
                // siblings are still built.
                for (const nlohmann::json& child : children) BuildNode(child, obj->GetTransform(), depth + 1);
            }
        }
        return obj;
    }

    // Builds another prefab's layout in place of the including node. A missing or malformed file
    // drops that node, with the loader's reason in the report.
    GameObject* Include(const nlohmann::json& ref, Transform* parent, int depth, GameObject* context) {
        if (!ref.is_string()) {
            _ctx.Report(context, "\"include\" must be an asset path");
            return nullptr;
        }
        const std::string path = ref.get<std::string>();
        // _includes holds only the includes being expanded now, so using one prefab twice side by
        // side is fine. If A includes B and B includes A, the stack grows to B, A and the second B
        // is refused.
        if (std::find(_includes.begin(), _includes.end(), path) != _includes.end()) {
            _ctx.Report(context, "include cycle through '" + path + "'");
            return nullptr;
        }
        std::string error;
        auto layout = PrefabLoader::Get().LoadJson(path, &error);
        if (!layout) {
            _ctx.Report(context, "include: " + error);
            return nullptr;
        }
        // Queued fields point into this JSON after the local pointer is gone, and the cache may be
        // cleared, so the builder holds its own share.
        _keepAlive.push_back(layout);
        _includes.push_back(path);
        // An include counts as one level, so chains of includes fall under the same depth limit as
        // nested children.
        GameObject* obj = BuildNode(*layout, parent, depth + 1);
        _includes.pop_back();
        return obj;
    }

    // Changes only what the keys present in `j` ask for, apart from the size of stretched axes.
    // Whatever an included prefab had set therefore survives unless it is overridden here.
    void ApplyRect(GameObject* obj, const nlohmann::json& j) {
        auto* rt = obj->GetTransformAs<RectTransform>();
        if (!j.is_object()) {
            _ctx.Report(obj, "\"rect\" must be a JSON object");
            return;
        }
        for (const auto& [key, value] : j.items()) {
            if (!kRectKeys.count(key)) _ctx.Report(obj, "unknown rect key '" + key + "'");
        }
        // True only when the key is present and its value was readable. The contains() test must
        // come first, since operator[] on a const JSON object requires an existing key. The
        // "rect." string is a temporary that lives until ReadValue returns, so the key view must
        // not be kept longer.
        auto read = [&](const char* key, auto& out) {
            return j.contains(key) &&
                   ReadValue(j[key], out, FieldRead{_ctx, obj, std::string("rect.") + key});
        };
        bool anchorsSet = false;
        if (j.contains("anchor")) {
            const nlohmann::json& a = j["anchor"];
            bool found = false;
            if (a.is_string()) {
                for (const AnchorPreset& preset : kAnchorPresets) {
                    if (a.get<std::string>() == preset.name) {
                        rt->anchorMin = preset.min;
                        rt->anchorMax = preset.max;
                        found = anchorsSet = true;
                    }
                }
                if (!found) _ctx.Report(obj, "unknown anchor preset '" + a.get<std::string>() + "'");
            } else {
                // Anything but a string is read as a single point, which pins both corners there.
                Vector2 point;
                if (read("anchor", point)) {
                    rt->anchorMin = rt->anchorMax = point;
                    anchorsSet = true;
                }
            }
        }
        // read() stands left of || so that it runs even when a preset has already set the anchors.
        // "anchorMin" or "anchorMax" can thus replace one corner of a preset.
        anchorsSet = read("anchorMin", rt->anchorMin) || anchorsSet;
        anchorsSet = read("anchorMax", rt->anchorMax) || anchorsSet;
        read("pivot", rt->pivot);
        // Without a usable "size", newly set anchors decide: "top-stretch" zeroes the width, as 0
        // and 1 differ in x, but keeps the height, as both y values are 1. If this rect sets no
        // anchors, the existing size stays.
        if (!read("size", rt->sizeDelta) && anchorsSet) {
            // A stretched axis takes its size from the parent unless told otherwise.
            if (rt->anchorMin.x != rt->anchorMax.x) rt->sizeDelta.x = 0;
            if (rt->anchorMin.y != rt->anchorMax.y) rt->sizeDelta.y = 0;
        }
        Vector3 pos;
        if (read("pos", pos)) {
            rt->anchoredPosition = {pos.x, pos.y};
            // Read after anchoredPosition is assigned, so that x and y are written back as they
            // are then and only z comes from the layout.
            const Vector3 local = rt->GetLocalPosition();
            rt->SetLocalPosition({local.x, local.y, pos.z});
        }
        if (j.contains("scale")) {
            const nlohmann::json& s = j["scale"];
            // A plain number scales x and y alike and leaves z at 1, so 2 gives (2, 2, 1). In the
            // other form, z counts only if three values were written; [2, 3] gives (2, 3, 1).
            if (s.is_number()) {
                const float k = s.get<float>();
                rt->SetLocalScale({k, k, 1});
            } else {
                Vector3 scale;
                if (read("scale", scale))
                    rt->SetLocalScale({scale.x, scale.y, s.size() == 3 ? scale.z : 1.0f});
            }
        }
        float rotation = 0;
        if (read("rotation", rotation)) rt->SetLocalRotation(rotation);
    }

    void AddComponents(GameObject* obj, const nlohmann::json& list) {
        if (!list.is_array()) {
            _ctx.Report(obj, "\"components\" must be an array");
            return;
        }
        ComponentRegistry& registry = ComponentRegistry::Instance();
        for (const nlohmann::json& c : list) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                _ctx.Report(obj, "a component needs a \"type\"");
                continue;
            }
            const std::string type = c["type"].get<std::string>();
            const ComponentTypeInfo* info = registry.Find(type);
            if (!info) {
                _ctx.Report(obj, "unknown component type '" + type + "'");
                continue;
            }
            if (!info->create) {
                _ctx.Report(obj, "component type '" + type + "' cannot be created (it is a base type)");
                continue;
            }
            Component* component = obj->AddComponent(info->create());
            const auto fields = registry.AllFields(*info);
            for (const auto& [key, value] : c.items()) {
                if (key == "type" || key == "bind") continue;
                if (key == "enabled") {
                    if (value.is_boolean()) {
                        component->SetEnabled(value.get<bool>());
                    } else {
                        _ctx.Report(obj, type + ": \"enabled\" must be true or false");
                    }
                    continue;
                }
                const std::string& name = key;  // clang 14 cannot capture a structured binding
                auto field = std::find_if(fields.rbegin(), fields.rend(),
                                          [&](const ComponentTypeInfo::Field* f) { return f->key == name; });
                if (field == fields.rend()) {
                    _ctx.Report(obj, type + ": unknown field '" + key + "'");
                } else if ((*field)->deferred) {
                    _fields.push_back({component, *field, &value});
                } else {
                    ReadField(*component, **field, value);
                }
            }
            const auto bindings = registry.AllBindings(*info);
            const nlohmann::json* overrides = c.contains("bind") ? &c["bind"] : nullptr;
            if (overrides && !overrides->is_object()) {
                _ctx.Report(obj, type + ": \"bind\" must map binding names to object paths");
                overrides = nullptr;
            }
            if (overrides) {
                for (const auto& [key, value] : overrides->items()) {
                    const std::string& name = key;  // clang 14 cannot capture a structured binding
                    const bool known =
                        std::any_of(bindings.begin(), bindings.end(),
                                    [&](const ComponentTypeInfo::Binding* b) { return b->childName == name; });
                    if (!known)
                        _ctx.Report(
                            obj, type + ": \"bind\" names '" + key + "', which is not one of its bindings");
                    if (!value.is_string())
                        _ctx.Report(obj, type + ": the path bound to '" + key + "' must be a string");
                }
            }
            for (const ComponentTypeInfo::Binding* b : bindings) {
                std::optional<std::string> path;
                if (overrides && overrides->contains(b->childName) &&
                    (*overrides)[b->childName].is_string()) {
                    path = (*overrides)[b->childName].get<std::string>();
                }
                _bindings.push_back({component, type, b, std::move(path)});
            }
        }
    }

    // A value of an unexpected kind deep inside a field (a clip's "loop" that is no boolean) is
    // a problem of that field; the rest of the layout still builds.
    void ReadField(Component& component, const ComponentTypeInfo::Field& field, const nlohmann::json& value) {
        try {
            field.read(component, value, _ctx);
        } catch (const nlohmann::json::exception& e) {
            _ctx.Report(component.GetGameObject(), "field '" + field.key + "': " + e.what());
        }
    }

    void Resolve() {
        for (const PendingField& p : _fields) {
            if (Component* c = p.component.Get()) ReadField(*c, *p.field, *p.value);
        }
        for (const PendingBinding& p : _bindings) {
            Component* c = p.component.Get();
            if (!c) continue;
            GameObject* owner = c->GetGameObject();
            GameObject* found = p.path ? _ctx.FindObject(owner, *p.path)
                                       : PrefabContext::FindByName(owner, p.binding->childName);
            const std::string what = "missing binding " + p.typeName + "." + p.binding->childName + ": ";
            if (!found) {
                if (!p.binding->optional || p.path) {
                    _ctx.Report(owner, what + (p.path ? "no object at '" + *p.path + "'"
                                                      : "no object named '" + p.binding->childName + "'"));
                }
                continue;
            }
            if (!p.binding->assign(*c, found)) {
                _ctx.Report(
                    owner, what + "'" + _ctx.NodePath(found) + "' has no " + ReadableType(p.binding->wanted));
            }
        }
    }

    PrefabContext& _ctx;
    // Owns the tree until Build hands it over; if building throws, the unfinished tree is
    // destroyed along with the builder.
    std::unique_ptr<GameObject> _root;
    // Asset paths of the includes being expanded, outermost first; pushed and popped around
    // BuildNode in Include.
    std::vector<std::string> _includes;
    std::vector<PendingField> _fields;
    std::vector<PendingBinding> _bindings;
    // Keeps included layouts alive for the `value` pointers in _fields.
    std::vector<std::shared_ptr<const nlohmann::json>> _keepAlive;
};

}  // namespace

PrefabLoader& PrefabLoader::Get() {
    // Never deleted, so the loader and its cache stay usable while other static objects are being
    // destroyed at exit.
    static PrefabLoader* instance = new PrefabLoader();
    return *instance;
}

void PrefabLoader::Install(AssetSystem& assets) {
    // Only the path is passed on, so prefabs made this way get the default null parent, and their
    // problems go to the log alone.
    assets.SetPrefabLoader([](std::string_view path) { return PrefabLoader::Get().Instantiate(path); });
}

std::shared_ptr<const nlohmann::json> PrefabLoader::LoadJson(std::string_view assetPath, std::string* error) {
    const std::string key(assetPath);
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    // A layout in the update folder that is no JSON object gives way to the shipped one.
    auto text = AssetSystem::Get().LoadText(assetPath, AssetKind::Layout, [](std::string_view updated) {
        return Json::parse(updated, nullptr, false).is_object() ? std::string() : std::string("no JSON object");
    });
    if (!text) {
        if (error) *error = "'" + key + "' not found";
        return nullptr;
    }
    try {
        auto json = std::make_shared<const Json>(Json::parse(*text));
        _cache.emplace(key, json);
        return json;
    } catch (const Json::exception& e) {
        if (error) *error = "'" + key + "' is not valid JSON: " + e.what();
        return nullptr;
    }
}

std::unique_ptr<GameObject> PrefabLoader::BuildTree(const Json& layout, PrefabContext& ctx) {
    // A new builder for each tree, since its root, queues and include stack belong to a single
    // build.
    TreeBuilder builder(ctx);
    return builder.Build(layout);
}

std::unique_ptr<GameObject> PrefabLoader::Build(std::string_view assetPath,
                                                std::vector<PrefabProblem>* problems) {
    PrefabContext ctx{std::string(assetPath), problems};
    std::string error;
    auto layout = LoadJson(assetPath, &error);
    if (!layout) {
        ctx.Report(nullptr, error);
        return nullptr;
    }
    // The local `layout` pointer holds the document through the build, even if the cache entry is
    // dropped meanwhile.
    return BuildTree(*layout, ctx);
}

std::unique_ptr<GameObject> PrefabLoader::BuildFromText(std::string_view json, std::string name,
                                                        std::vector<PrefabProblem>* problems) {
    PrefabContext ctx{std::move(name), problems};
    Json layout;
    try {
        layout = Json::parse(json);
    } catch (const Json::exception& e) {
        ctx.Report(nullptr, std::string("not valid JSON: ") + e.what());
        return nullptr;
    }
    return BuildTree(layout, ctx);
}

GameObject* PrefabLoader::Instantiate(std::string_view assetPath, Transform* parent,
                                      std::vector<PrefabProblem>* problems) {
    // References and bindings are resolved inside Build, so they are in place before attaching
    // lets any component run.
    std::unique_ptr<GameObject> tree = Build(assetPath, problems);
    if (!tree) return nullptr;
    return GameObject::Attach(std::move(tree), parent, false);
}

std::vector<std::string> PrefabLoader::ListPrefabs(const AssetSystem& assets) const {
    std::vector<std::string> paths;
    std::string folder(kPrefabFolder);
    // Drops the trailing slash, so that the folder itself is resolved.
    folder.pop_back();
    const std::filesystem::path dir = assets.Resolve(folder);
    std::error_code ec;
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return paths;
    // The error_code forms keep file system errors from throwing. An error while advancing ends
    // the walk, and the paths found so far are returned.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".prefab") continue;
        // Rebuilds the asset path with forward slashes on every platform: UI/Panel.prefab below
        // the folder becomes "Assets/AssetBundle/Prefabs/UI/Panel.prefab".
        paths.push_back(std::string(kPrefabFolder) +
                        std::filesystem::relative(it->path(), dir, ec).generic_string());
    }
    // Directory iteration has no defined order, so sorting keeps the list, and the order of
    // CheckAll's problems, stable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<PrefabProblem> PrefabLoader::CheckAll(const AssetSystem& assets) {
    std::vector<PrefabProblem> problems;
    // Each tree is destroyed right after it is built and is never attached; only its problems are
    // kept. The parsed layouts remain in the cache.
    for (const std::string& path : ListPrefabs(assets)) Build(path, &problems);
    return problems;
}

std::shared_ptr<SpriteAtlas> PrefabLoader::LoadAtlas(std::string_view sheet) {
    // The sheet name is appended to the atlas folder, so "Common" becomes
    // "Assets/AssetBundle/Atlas/Common". Nothing is stored in this class, so ClearCache does not
    // touch sheets.
    return AssetSystem::Get().LoadAtlas(std::string(kAtlasFolder) + std::string(sheet));
}

void PrefabLoader::ClearCache() {
    // Layouts already handed out stay valid through their shared pointers; later loads read and
    // parse the files again.
    _cache.clear();
}

}  // namespace engine::prefab
