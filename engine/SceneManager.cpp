#include "engine/SceneManager.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace engine {
namespace {

// Callbacks may queue more destroys or create objects while a batch is torn down;
// the rounds are bounded so a component that recreates itself on destroy cannot hang the frame.
constexpr int kMaxTeardownRounds = 64;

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

void SceneManager::RunUpdate() {
    // Components added during this frame start on the next one. The tree walk runs only after the
    // tree gained something or was reordered; between such changes the list from the last walk is
    // the one it would give, less what has gone or has turned out to have no per-frame work, which
    // is skipped here and dropped below.
    if (_updateVersion != s_treeVersion) {
        _updateList.clear();
        for (GameObject* root : GetLoadedRoots()) CollectLive(root, _updateList, true);
        _updateVersion = s_treeVersion;
    }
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
