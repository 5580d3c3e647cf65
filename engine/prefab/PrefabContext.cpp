/*
 * Gathers what a prefab build needs from outside the JSON: problem reporting, asset look-ups and
 * object searches. The asset loaders return null on a miss and report it against the node, so
 * callers need not report it again. The two object searches stay silent, which leaves the caller
 * to decide whether a miss matters. Paths in messages and "/..." look-ups both depend on the root
 * having been set.
 */
#include "engine/prefab/PrefabContext.h"

#include <deque>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/render/Sprite.h"

namespace engine::prefab {
PrefabContext::PrefabContext(std::string prefabName, std::vector<PrefabProblem>* problems)
    : _prefab(std::move(prefabName)), _problems(problems) {}

// The problem list is optional, but the log entry and the count are not, so ProblemCount() also
// works for callers that passed no list.
void PrefabContext::Report(const GameObject* node, std::string message) {
    PrefabProblem problem{_prefab, NodePath(node), std::move(message)};
    Debug::LogError("Prefab " + problem.ToString());
    ++_count;
    if (_problems) _problems->push_back(std::move(problem));
}

std::string PrefabContext::NodePath(const GameObject* node) const {
    if (!node) return "(root)";
    std::string path = node->GetName();
    // Parents are prepended up to and including _root, so "Icon" in "Row" under the root "Panel"
    // gives "Panel/Row/Icon", without the names of objects above the prefab.
    for (const Transform* t = node->GetTransform()->GetParent(); t; t = t->GetParent()) {
        path = t->GetGameObject()->GetName() + "/" + path;
        if (t->GetGameObject() == _root) break;
    }
    return path;
}

std::shared_ptr<Sprite> PrefabContext::LoadSprite(std::string_view ref, const GameObject* node) {
    AssetSystem& assets = AssetSystem::Get();
    if (ref.starts_with("Assets/")) {
        auto sprite = assets.LoadSprite(ref);
        if (!sprite) Report(node, "picture '" + std::string(ref) + "' not found");
        return sprite;
    }
    // The last slash splits the reference, so "UI/Common/ok" means sprite "ok" of sheet
    // "UI/Common". An empty sheet or sprite name is rejected before any atlas is loaded.
    const size_t slash = ref.rfind('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == ref.size()) {
        Report(node, "sprite '" + std::string(ref) + "' is not of the form <Sheet>/<sprite>");
        return nullptr;
    }
    const std::string sheet(ref.substr(0, slash));
    auto atlas = PrefabLoader::Get().LoadAtlas(sheet);
    if (!atlas) {
        Report(node, "sprite sheet '" + sheet + "' not found");
        return nullptr;
    }
    auto sprite = atlas->Find(ref.substr(slash + 1));
    if (!sprite) Report(node, "sprite '" + std::string(ref) + "' not found");
    return sprite;
}

std::shared_ptr<Texture> PrefabContext::LoadTexture(std::string_view assetPath, const GameObject* node) {
    auto texture = AssetSystem::Get().LoadTexture(assetPath);
    if (!texture) Report(node, "texture '" + std::string(assetPath) + "' not found");
    return texture;
}

std::shared_ptr<Font> PrefabContext::LoadFont(std::string_view assetPath, const GameObject* node) {
    auto font = AssetSystem::Get().LoadFont(assetPath);
    if (!font) Report(node, "font '" + std::string(assetPath) + "' not found");
    return font;
}

GameObject* PrefabContext::FindObject(GameObject* from, std::string_view path) const {
    if (path.empty() || path == ".") return from;
    GameObject* base = from;
    if (path.front() == '/') {
        // A leading slash swaps the starting object for the root, and the rest is searched like a
        // relative path.
        base = _root;
        path.remove_prefix(1);
        if (path.empty()) return base;
    }
    if (!base) return nullptr;
    Transform* t = base->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

GameObject* PrefabContext::FindByName(GameObject* from, std::string_view name) {
    if (!from) return nullptr;
    // The queue visits a whole level before the next, so the shallowest match wins, and among
    // equals the first in child order.
    std::deque<GameObject*> queue{from};
    while (!queue.empty()) {
        GameObject* o = queue.front();
        queue.pop_front();
        if (o->GetName() == name) return o;
        Transform* t = o->GetTransform();
        for (int i = 0; i < t->GetChildCount(); ++i) queue.push_back(t->GetChild(i)->GetGameObject());
    }
    return nullptr;
}

}  // namespace engine::prefab
