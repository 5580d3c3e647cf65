#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/prefab/PrefabProblem.h"

namespace engine {
class AssetSystem;
class GameObject;
class SpriteAtlas;
class Transform;
}  // namespace engine

namespace engine::prefab {

class PrefabContext;

/// Builds object trees from prefab layouts: JSON files below "Assets/AssetBundle/Prefabs/" whose
/// asset paths end in ".prefab". A layout node is
///   {"name": "Panel", "active": true, "rect": {...}, "components": [{"type": "Image", ...}],
///    "children": [ ...nodes... ]}
/// with "rect" holding "anchor" (a preset: "center", "stretch", "top", "bottom", "left", "right",
/// "top-left", "top-right", "bottom-left", "bottom-right", "top-stretch", "bottom-stretch",
/// "left-stretch", "right-stretch", "middle-stretch", "center-stretch") or "anchorMin"/"anchorMax",
/// and "pivot", "pos", "size", "scale", "rotation". A node {"include": "<asset path>", ...} is
/// replaced by the root of that prefab (a hand-written one, or one a build tool generated), with
/// the node's own "name", "active", "rect" and extra "components"/"children" applied on top.
/// Parsed layouts are cached for the run.
class PrefabLoader {
public:
    static PrefabLoader& Get();

    /// The folder of the prefab assets.
    static constexpr std::string_view kPrefabFolder = "Assets/AssetBundle/Prefabs/";

    /// Makes the asset system's InstantiatePrefab build through this loader.
    void Install(AssetSystem& assets);

    /// Builds the prefab under `parent` (a root of the active scene when null) and activates it, so
    /// its components are awoken and enabled. Null (logged) when the layout cannot be read; problems
    /// inside it (missing bindings, unknown types) are logged, added to `problems`, and skipped.
    GameObject* Instantiate(std::string_view assetPath, Transform* parent = nullptr,
                            std::vector<PrefabProblem>* problems = nullptr);
    /// Builds the prefab as a detached tree: nothing runs until it is attached (GameObject::Attach).
    std::unique_ptr<GameObject> Build(std::string_view assetPath,
                                      std::vector<PrefabProblem>* problems = nullptr);
    /// Builds a layout given as JSON text; `name` stands for its asset path in messages.
    std::unique_ptr<GameObject> BuildFromText(std::string_view json, std::string name,
                                              std::vector<PrefabProblem>* problems = nullptr);

    /// The asset paths of every prefab in the asset tree, sorted.
    std::vector<std::string> ListPrefabs(const AssetSystem& assets) const;
    /// Builds every prefab of the asset tree and returns the problems found (empty when all are sound).
    std::vector<PrefabProblem> CheckAll(const AssetSystem& assets);

    /// A JSON asset (a layout or an animation clip file), parsed once and cached; null with the
    /// reason in `error` when it is missing or malformed.
    std::shared_ptr<const nlohmann::json> LoadJson(std::string_view assetPath, std::string* error = nullptr);

    /// A sprite sheet of the asset build by name ("Common"), kept for the run once a layout used it;
    /// null when it does not exist.
    std::shared_ptr<SpriteAtlas> LoadAtlas(std::string_view sheet);

    /// Forgets the cached layouts (after the asset tree changed).
    void ClearCache();

private:
    PrefabLoader() = default;
    using Json = nlohmann::json;

    std::unique_ptr<GameObject> BuildTree(const Json& layout, PrefabContext& ctx);

    std::unordered_map<std::string, std::shared_ptr<const Json>> _cache;
};

}  // namespace engine::prefab
