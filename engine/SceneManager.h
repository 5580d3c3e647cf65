#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {

/// A set of root objects. The active scene comes from a build index; one more scene
/// holds the objects kept across loads.
class Scene {
  public:
    int GetBuildIndex() const { return _buildIndex; }
    const std::string& GetName() const { return _name; }
    /// False while the scene's builder runs: its objects are not active in the hierarchy yet.
    bool IsLoaded() const { return _loaded; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int GetRootCount() const { return static_cast<int>(_roots.size()); }

  private:
    friend class SceneManager;
    friend class GameObject;

    Scene(int buildIndex, std::string name) : _buildIndex(buildIndex), _name(std::move(name)) {}

    int _buildIndex;
    std::string _name;
    bool _loaded = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

/// Scenes by build index, the deferred-destroy queue and the per-frame Start/Update pass.
class SceneManager {
  public:
    /// Creates the scene's root objects (GameObject::Create without a parent puts them there).
    using SceneBuilder = std::function<void(Scene&)>;

    static SceneManager& Instance();

    void RegisterScene(int buildIndex, std::string name, SceneBuilder build);
    bool HasScene(int buildIndex) const { return _builders.count(buildIndex) != 0; }
    /// Loads the scene at the end of the frame: every object not kept by DontDestroyOnLoad
    /// is destroyed, then the scene is built and activated. An unknown index is logged and ignored.
    void LoadScene(int buildIndex);
    /// The same at once, for start-up and tests; inside a frame it waits for the frame's end.
    void LoadSceneNow(int buildIndex);
    /// The index of the active scene; -1 before any scene was loaded.
    int GetActiveSceneIndex() const { return _active->_buildIndex; }
    Scene& GetActiveScene() { return *_active; }
    /// The scene of the objects kept across loads.
    Scene& GetPersistentScene() { return *_persistent; }
    void DontDestroyOnLoad(GameObject* obj);

    /// Roots of the loaded scenes: the active scene's first, then the persistent ones.
    std::vector<GameObject*> GetLoadedRoots() const;

    /// Components that are enabled on objects active in the hierarchy, parents first.
    std::vector<Ref<Component>> GetLiveComponents() const;
    /// Start for components that have not started, then Update, over the objects active now.
    void RunUpdate();
    /// Deferred destroys, then a pending scene load.
    void EndOfFrame();
    /// Destroys every object of every scene (with OnDisable and OnDestroy) and forgets the queue;
    /// scene registrations stay. Used at quit and between tests.
    void DestroyAll();
    /// DestroyAll and forget the registered scenes.
    void Reset();

    /// Notes a change that may add to the per-frame pass or reorder it anywhere: a scene loaded or
    /// dropped, a root kept across loads. The pass keeps its list until the next such change; what
    /// is destroyed, disabled or deactivated in between it skips and drops by itself.
    static void MarkTreeChanged() {
        ++s_treeVersion;
        s_rebuildAll = true;
    }
    /// The same for a change confined to `obj` and what lies below it: the object activated, attached
    /// or moved, a component of it added or enabled. The pass then collects that subtree again and
    /// puts it in its place in the list it kept, rather than walking every loaded scene.
    static void MarkSubtreeChanged(GameObject* obj);

    /// True while Application::Frame runs.
    bool InFrame() const { return _inFrame; }
    void SetInFrame(bool inFrame) { _inFrame = inFrame; }

  private:
    friend class Object;
    friend class GameObject;

    SceneManager();
    void QueueDestroy(Object* obj);
    void ProcessDestroys();
    void ApplySceneLoad(int buildIndex);
    void DestroyScene(Scene& scene);
    /// Appends the active and enabled components of `obj` and its subtree, in tree order; with
    /// `forUpdate` only those that have yet to start or have per-frame work.
    static void CollectLive(GameObject* obj, std::vector<Ref<Component>>& out, bool forUpdate);
    /// Brings `_updateList` up to the tree: a whole walk, or only the subtrees noted as changed.
    void RefreshUpdateList();
    /// Drops what the pass no longer visits and collects the noted subtrees again into their places.
    void RefreshChangedSubtrees();
    /// True when the components of `a` come before those of the subtree whose chain of objects up to
    /// its root is `bChain`, in the order of a walk over the loaded scenes; `a` is not inside that
    /// subtree. `aChain` is room for `a`'s chain.
    bool ComesBefore(const GameObject* a, const std::vector<const GameObject*>& bChain,
                     std::vector<const GameObject*>& aChain) const;

    std::map<int, std::pair<std::string, SceneBuilder>> _builders;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    std::vector<Ref<Object>> _pendingDestroy;
    int _pendingLoad = -1;
    bool _hasPendingLoad = false;
    bool _inFrame = false;
    /// The components the per-frame pass visits, in tree order, as collected at `_updateVersion`.
    std::vector<Ref<Component>> _updateList;
    uint64_t _updateVersion = 0;
    static inline uint64_t s_treeVersion = 1;
    /// Set by MarkTreeChanged, and when too many subtrees were noted: the next pass walks everything.
    static inline bool s_rebuildAll = true;
    /// The subtrees noted by MarkSubtreeChanged since the last pass.
    static inline std::vector<Ref<GameObject>> s_changedSubtrees;
    /// Marks the components collected again from the changed subtrees, so their old entries are found.
    uint64_t _collectStamp = 0;
    /// Working room of RefreshChangedSubtrees, kept so a frame allocates nothing.
    struct {
        std::vector<GameObject*> roots;
        std::vector<char> nested;
        std::vector<Ref<Component>> collected;
        std::vector<std::pair<GameObject*, std::pair<size_t, size_t>>> blocks;
        std::vector<const GameObject*> rootChain, entryChain;
    } _scratch;
};

}  // namespace engine
