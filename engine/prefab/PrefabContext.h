#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefab/PrefabProblem.h"

namespace engine {
class Font;
class GameObject;
class Sprite;
class Texture;
}  // namespace engine

namespace engine::prefab {

/// What field readers use while one prefab is built: asset look-ups, object paths and the problem
/// list. Every problem is logged as an error as well.
class PrefabContext {
public:
    PrefabContext(std::string prefabName, std::vector<PrefabProblem>* problems);

    const std::string& PrefabName() const { return _prefab; }
    /// The root of the tree being built (set once it exists).
    GameObject* Root() const { return _root; }
    void SetRoot(GameObject* root) { _root = root; }

    void Report(const GameObject* node, std::string message);
    int ProblemCount() const { return _count; }
    /// The node's path from the prefab root, for messages.
    std::string NodePath(const GameObject* node) const;

    /// A sprite by "<Sheet>/<sprite>" (a sheet of the asset build's atlases) or by the asset path of
    /// a picture ("Assets/..."); null (reported) when missing.
    std::shared_ptr<Sprite> LoadSprite(std::string_view ref, const GameObject* node);
    std::shared_ptr<Texture> LoadTexture(std::string_view assetPath, const GameObject* node);
    std::shared_ptr<Font> LoadFont(std::string_view assetPath, const GameObject* node);

    /// An object by path from `from`: "" or "." is `from` itself, "a/b" a descendant by child
    /// names, "/a/b" a descendant of the prefab root ("/" the root). Null when absent.
    GameObject* FindObject(GameObject* from, std::string_view path) const;
    /// The nearest object named `name`: `from` itself, then its descendants breadth first.
    static GameObject* FindByName(GameObject* from, std::string_view name);

private:
    std::string _prefab;
    std::vector<PrefabProblem>* _problems;
    GameObject* _root = nullptr;
    int _count = 0;
};

}  // namespace engine::prefab
