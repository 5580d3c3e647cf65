#include "engine/SceneManager.h"

#include <algorithm>
#include <iterator>

#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace engine {
namespace {

// Callbacks may queue more destroys or create objects while a batch is torn down;
// the rounds are bounded so a component that recreates itself on destroy cannot hang the frame.
constexpr int kMaxTeardownRounds = 64;

// Beyond this many changed subtrees in one frame a walk over everything is the cheaper update.
constexpr size_t kMaxChangedSubtrees = 32;

}  // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (const auto& r : _roots) out.push_back(r.get());
    return out;
}

SceneManager& SceneManager::Instance() {
    // Never destroyed: components must not run at process exit, after other statics are gone.
    static SceneManager* instance = new SceneManager();
    return *instance;
}

SceneManager::SceneManager() : _active(new Scene(-1, "")), _persistent(new Scene(-1, "DontDestroyOnLoad")) {
    _active->_loaded = true;
    _persistent->_loaded = true;
}

void SceneManager::RegisterScene(int buildIndex, std::string name, SceneBuilder build) {
    _builders[buildIndex] = {std::move(name), std::move(build)};
}

void SceneManager::LoadScene(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it has not been registered");
        return;
    }
    _pendingLoad = buildIndex;
    _hasPendingLoad = true;
}

void SceneManager::LoadSceneNow(int buildIndex) {
    if (_inFrame) {
        LoadScene(buildIndex);
        return;
    }
    if (!HasScene(buildIndex)) {
        LoadScene(buildIndex);
        return;
    }
    _hasPendingLoad = false;
    ProcessDestroys();
    ApplySceneLoad(buildIndex);
}

void SceneManager::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (obj->_parent || !obj->_scene) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects: " + obj->GetName());
        return;
    }
    if (obj->_scene == _persistent.get()) return;
    std::unique_ptr<GameObject> owned = obj->Release();
    obj->_scene = _persistent.get();
    _persistent->_roots.push_back(std::move(owned));
    MarkTreeChanged();
    obj->RefreshActive();
}

std::vector<GameObject*> SceneManager::GetLoadedRoots() const {
    std::vector<GameObject*> out;
    // Asked for several times a frame (drawing, input, the update list): one allocation each.
    out.reserve((_active->_loaded ? _active->_roots.size() : 0) +
                (_persistent->_loaded ? _persistent->_roots.size() : 0));
    for (const Scene* s : {_active.get(), _persistent.get()}) {
        if (!s->_loaded) continue;
        for (const auto& r : s->_roots) out.push_back(r.get());
    }
    return out;
}

void SceneManager::CollectLive(GameObject* obj, std::vector<Ref<Component>>& out, bool forUpdate) {
    if (!obj->ActiveInHierarchy()) return;
    // Walks the whole tree after every change to it, so the components are read in place, and their
    // own active-and-enabled test is cut to what the object's test above leaves open. The frame loop
    // needs only those still to start and those with per-frame work.
    for (const std::unique_ptr<Component>& c : obj->_components) {
        if (forUpdate && c->_started && !c->_hasUpdate) continue;
        if (c->_enabled && !c->_destroyed && c->_gameObject == obj) out.emplace_back(c.get());
    }
    for (const std::unique_ptr<GameObject>& child : obj->_children) CollectLive(child.get(), out, forUpdate);
}

std::vector<Ref<Component>> SceneManager::GetLiveComponents() const {
    std::vector<Ref<Component>> out;
    for (GameObject* root : GetLoadedRoots()) CollectLive(root, out, false);
    return out;
}

void SceneManager::MarkSubtreeChanged(GameObject* obj) {
    ++s_treeVersion;
    // What is not active in the hierarchy has nothing in the pass; its activation notes it later.
    if (s_rebuildAll || !obj || !obj->_activeInHierarchy) return;
    // An activation cascade notes its objects top-down: one note for its top covers the rest.
    if (!s_changedSubtrees.empty()) {
        const GameObject* last = s_changedSubtrees.back().Get();
        for (const GameObject* o = obj; o; o = o->_parent) {
            if (o == last) return;
        }
    }
    if (s_changedSubtrees.size() == kMaxChangedSubtrees) {
        s_rebuildAll = true;
        s_changedSubtrees.clear();
        return;
    }
    s_changedSubtrees.emplace_back(obj);
}

bool SceneManager::ComesBefore(const GameObject* a, const std::vector<const GameObject*>& bChain,
                               std::vector<const GameObject*>& aChain) const {
    // Both chains run from the object up to its root; they are compared from the root down.
    aChain.clear();
    for (const GameObject* o = a; o; o = o->_parent) aChain.push_back(o);
    const size_t na = aChain.size(), nb = bChain.size();
    size_t i = 0;
    while (i < na && i < nb && aChain[na - 1 - i] == bChain[nb - 1 - i]) ++i;
    // An ancestor's components come before its subtree's.
    if (i == na) return true;
    if (i == nb) return false;
    const GameObject* x = aChain[na - 1 - i];
    const GameObject* y = bChain[nb - 1 - i];
    const std::vector<std::unique_ptr<GameObject>>* siblings = nullptr;
    if (i > 0) {
        siblings = &aChain[na - i]->_children;
    } else if (x->_scene != y->_scene) {
        // The active scene's roots are walked before the persistent ones.
        return x->_scene == _active.get();
    } else {
        siblings = &x->_scene->_roots;
    }
    for (const std::unique_ptr<GameObject>& s : *siblings) {
        if (s.get() == x) return true;
        if (s.get() == y) return false;
    }
    return false;
}

void SceneManager::RefreshChangedSubtrees() {
    // The noted objects still in reach of the pass, less those inside another noted one.
    std::vector<GameObject*>& roots = _scratch.roots;
    roots.clear();
    for (const Ref<GameObject>& ref : s_changedSubtrees) {
        GameObject* o = ref.Get();
        if (o && o->_activeInHierarchy && std::find(roots.begin(), roots.end(), o) == roots.end())
            roots.push_back(o);
    }
    std::vector<char>& nested = _scratch.nested;
    nested.assign(roots.size(), 0);
    for (size_t i = 0; i < roots.size(); ++i) {
        for (const GameObject* p = roots[i]->_parent; p && !nested[i]; p = p->_parent)
            nested[i] = std::find(roots.begin(), roots.end(), p) != roots.end();
    }
    // Each subtree's components as a whole walk would list them, marked so that their old entries go.
    const uint64_t stamp = ++_collectStamp;
    std::vector<Ref<Component>>& collected = _scratch.collected;
    std::vector<std::pair<GameObject*, std::pair<size_t, size_t>>>& blocks = _scratch.blocks;
    collected.clear();
    blocks.clear();
    for (size_t i = 0; i < roots.size(); ++i) {
        if (nested[i]) continue;
        const size_t begin = collected.size();
        CollectLive(roots[i], collected, true);
        if (collected.size() == begin) continue;
        for (size_t k = begin; k < collected.size(); ++k) collected[k].Get()->_collectStamp = stamp;
        blocks.push_back({roots[i], {begin, collected.size()}});
    }
    // What a whole walk would not list, and the old entries of the subtrees. What stays keeps its
    // order: only a move reorders the tree, and a move notes the moved subtree.
    std::erase_if(_updateList, [stamp](const Ref<Component>& ref) {
        const Component* c = ref.Get();
        return !c || c->_collectStamp == stamp || !c->_enabled || c->_destroyed || !c->_gameObject ||
               !c->_gameObject->_activeInHierarchy || (c->_started && !c->_hasUpdate);
    });
    std::vector<const GameObject*>& rootChain = _scratch.rootChain;
    for (const auto& [root, range] : blocks) {
        rootChain.clear();
        for (const GameObject* o = root; o; o = o->_parent) rootChain.push_back(o);
        auto at =
            std::partition_point(_updateList.begin(), _updateList.end(), [&](const Ref<Component>& ref) {
                return ComesBefore(ref.Get()->_gameObject, rootChain, _scratch.entryChain);
            });
        _updateList.insert(at, std::make_move_iterator(collected.begin() + range.first),
                           std::make_move_iterator(collected.begin() + range.second));
    }
    collected.clear();
}

void SceneManager::RefreshUpdateList() {
    if (s_rebuildAll) {
        _updateList.clear();
        for (GameObject* root : GetLoadedRoots()) CollectLive(root, _updateList, true);
    } else {
        RefreshChangedSubtrees();
    }
    s_rebuildAll = false;
    s_changedSubtrees.clear();
    _updateVersion = s_treeVersion;
}

void SceneManager::RunUpdate() {
    // Components added during this frame start on the next one. The list is brought up to date only
    // after the tree gained something or was reordered; between such changes the list from the last
    // update is the one a walk would give, less what has gone or has turned out to have no per-frame
    // work, which is skipped here and dropped below.
    if (_updateVersion != s_treeVersion) RefreshUpdateList();
    // Only this function changes the list, so callbacks below that change the tree leave it whole.
    const std::vector<Ref<Component>>& live = _updateList;
    for (const Ref<Component>& ref : live) {
        Component* c = ref.Get();
        if (c && !c->_started && c->IsActiveAndEnabled()) {
            c->_started = true;
            c->Start();
        }
    }
    for (const Ref<Component>& ref : live) {
        Component* c = ref.Get();
        if (c && c->_started && c->IsActiveAndEnabled()) c->Update();
    }
    if (_updateVersion == s_treeVersion) {
        std::erase_if(_updateList, [](const Ref<Component>& ref) {
            const Component* c = ref.Get();
            return !c || (c->_started && !c->_hasUpdate) || !c->IsActiveAndEnabled();
        });
    }
}

void SceneManager::QueueDestroy(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->_destroyRequested) return;
        go->_destroyRequested = true;
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->_destroyRequested || c->_destroyed) return;
        c->_destroyRequested = true;
    }
    _pendingDestroy.emplace_back(obj);
}

void SceneManager::ProcessDestroys() {
    for (int round = 0; round < kMaxTeardownRounds && !_pendingDestroy.empty(); ++round) {
        std::vector<Ref<Object>> batch = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        for (const Ref<Object>& ref : batch) {
            if (Object* o = ref.Get()) Object::DestroyImmediate(o);
        }
    }
}

void SceneManager::EndOfFrame() {
    ProcessDestroys();
    if (_hasPendingLoad) {
        _hasPendingLoad = false;
        ApplySceneLoad(_pendingLoad);
    }
}

void SceneManager::DestroyScene(Scene& scene) {
    // Unloaded first, so objects created by teardown callbacks are never woken.
    scene._loaded = false;
    MarkTreeChanged();
    for (int round = 0; round < kMaxTeardownRounds && !scene._roots.empty(); ++round) {
        std::vector<GameObject*> raw = scene.GetRootGameObjects();
        std::vector<Ref<GameObject>> roots(raw.begin(), raw.end());
        for (const Ref<GameObject>& root : roots) {
            if (root) GameObject::DestroyNow(root.Get());
        }
        ProcessDestroys();
    }
    scene._roots.clear();
    MarkTreeChanged();
}

void SceneManager::ApplySceneLoad(int buildIndex) {
    auto it = _builders.find(buildIndex);
    if (it == _builders.end()) return;
    DestroyScene(*_active);
    _active.reset(new Scene(buildIndex, it->second.first));
    // Copied: the builder may register scenes.
    SceneBuilder build = it->second.second;
    if (build) build(*_active);
    _active->_loaded = true;
    MarkTreeChanged();
    std::vector<GameObject*> raw = _active->GetRootGameObjects();
    std::vector<Ref<GameObject>> roots(raw.begin(), raw.end());
    for (const Ref<GameObject>& root : roots) {
        if (root && root->_scene == _active.get()) root->RefreshActive();
    }
}

void SceneManager::DestroyAll() {
    _hasPendingLoad = false;
    DestroyScene(*_active);
    DestroyScene(*_persistent);
    ProcessDestroys();
    _pendingDestroy.clear();
    _active.reset(new Scene(-1, ""));
    _active->_loaded = true;
    _persistent->_loaded = true;
    MarkTreeChanged();
}

void SceneManager::Reset() {
    DestroyAll();
    _builders.clear();
}

}  // namespace engine
