/*
 * Builds, copies, moves, searches and destroys trees of game objects, and turns changes in them
 * into component lifecycle calls. An object is owned by its parent's child list, by its scene's
 * root list, or by the caller while detached. Place and ChangeParent relink the object first and
 * refresh its active state last, whereas DestroyNow deactivates and runs the destroy hooks while
 * the object is still linked, then releases it. Hooks may destroy, move or switch objects in the
 * middle of a walk, so the passes hold Refs and check state again after calling out.
 */
#include "engine/GameObject.h"

#include "engine/Debug.h"
#include "engine/ObjectLifetime.h"
#include "engine/SceneManager.h"

namespace engine {
namespace {

struct WorldPlacement {
    Vector3 position;
    float rotation;
    Vector3 scale;
};

WorldPlacement CaptureWorld(const Transform& t) {
    return {t.GetPosition(), t.GetRotation(), t.GetLossyScale()};
}

// Turns a world placement back into local values under the current parent, so the parent link must
// already be set. Local scale is world scale divided by the parent's: a world scale of 2 under a
// parent scaled by 4 becomes 0.5. On an axis where the parent's scale is 0 the world value is used
// undivided.
void ApplyWorld(Transform& t, const WorldPlacement& w) {
    t.SetRotation(w.rotation);
    Vector3 parentScale = t.GetParent() ? t.GetParent()->GetLossyScale() : Vector3{1, 1, 1};
    auto div = [](float num, float den) { return den == 0 ? num : num / den; };
    t.SetLocalScale(
        {div(w.scale.x, parentScale.x), div(w.scale.y, parentScale.y), div(w.scale.z, parentScale.z)});
    t.SetPosition(w.position);
}

// Takes Refs rather than raw pointers, so a caller can run hooks while walking the list and test
// whether each entry still exists. Entries added during the walk are not visited.
template <typename T>
std::vector<Ref<T>> Snapshot(const std::vector<std::unique_ptr<T>>& list) {
    std::vector<Ref<T>> out;
    out.reserve(list.size());
    for (const auto& p : list) out.emplace_back(p.get());
    return out;
}

// Only the end of the path needs checking, since an object active in the hierarchy has active
// ancestors. An empty rest means the start object itself.
GameObject* FindByPath(GameObject* start, std::string_view rest) {
    if (rest.empty()) return start->ActiveInHierarchy() ? start : nullptr;
    Transform* t = start->GetTransform()->Find(rest);
    return t && t->GetGameObject()->ActiveInHierarchy() ? t->GetGameObject() : nullptr;
}

// An inactive object ends the search of its branch, as nothing below it can be active. When the
// name matches but the rest of the path does not, the search goes on among the children, so a
// deeper object of the same name can still match.
GameObject* FindInTree(GameObject* obj, std::string_view first, std::string_view rest, bool withPath) {
    if (!obj->ActiveInHierarchy()) return nullptr;
    if (obj->GetName() == first) {
        GameObject* hit = withPath ? FindByPath(obj, rest) : obj;
        if (hit) return hit;
    }
    Transform* t = obj->GetTransform();
    for (int i = 0; i < t->GetChildCount(); ++i) {
        if (GameObject* hit = FindInTree(t->GetChild(i)->GetGameObject(), first, rest, withPath)) return hit;
    }
    return nullptr;
}

}  // namespace

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform)
    : _name(std::move(name)), _transform(std::move(transform)) {
    _transform->_gameObject = this;
}

GameObject::~GameObject() {
    // Marked dead before its contents go, so destructors of children and components that look back
    // here already find this object gone. Children are destroyed before this object's own
    // components.
    Life()->alive = false;
    _children.clear();
    _components.clear();
}

// Takes ownership and links the object before any hook runs. The placement flag matters only under
// a parent, because without one the local and world placements are the same.
GameObject* GameObject::Place(std::unique_ptr<GameObject> obj, Transform* parent, bool worldPositionStays) {
    if (!obj) return nullptr;
    GameObject* raw = obj.get();
    GameObject* p = parent ? parent->_gameObject : nullptr;
    // A detached root's local placement is its world placement.
    WorldPlacement world = CaptureWorld(*raw->_transform);
    if (p) {
        raw->_parent = p;
        raw->_scene = nullptr;
        p->_children.push_back(std::move(obj));
        if (worldPositionStays) ApplyWorld(*raw->_transform, world);
    } else {
        Scene& scene = SceneManager::Instance().GetActiveScene();
        raw->_parent = nullptr;
        raw->_scene = &scene;
        scene._roots.push_back(std::move(obj));
    }
    raw->_transform->OnParentChanged();
    SceneManager::MarkSubtreeChanged(raw);
    raw->RefreshActive();
    return raw;
}

GameObject* GameObject::Attach(std::unique_ptr<GameObject> detached, Transform* parent,
                               bool worldPositionStays) {
    return Place(std::move(detached), parent, worldPositionStays);
}

// Copies the node, then its components, then its children, recording each object and component
// pair in the map. The copy has neither parent nor scene, so nothing in it is awoken yet.
// Components already destroyed are left out, and so are those whose Clone returns null, which are
// logged.
std::unique_ptr<GameObject> GameObject::CopyTree(const GameObject& original, CloneMap& map) {
    std::unique_ptr<GameObject> copy(new GameObject(original._name, original._transform->Clone()));
    copy->_activeSelf = original._activeSelf;
    map._copies[&original] = copy.get();
    for (const auto& c : original._components) {
        if (c->_destroyed) continue;
        std::unique_ptr<Component> cc = c->Clone();
        if (!cc) {
            Debug::LogError("Instantiate: component " + c->TypeName() + " of " + original._name +
                            " cannot be copied");
            continue;
        }
        cc->_gameObject = copy.get();
        map._copies[c.get()] = cc.get();
        copy->_components.push_back(std::move(cc));
    }
    for (const auto& child : original._children) {
        std::unique_ptr<GameObject> cc = CopyTree(*child, map);
        cc->_parent = copy.get();
        copy->_children.push_back(std::move(cc));
    }
    return copy;
}

std::unique_ptr<GameObject> GameObject::CloneDetached(const GameObject& original, CloneMap* map) {
    CloneMap local;
    CloneMap& m = map ? *map : local;
    std::unique_ptr<GameObject> copy = CopyTree(original, m);
    // Runs only after the whole tree is copied, because a component may refer to an object that is
    // copied later than itself. The map has no useful order, so RemapReferences must not rely on
    // another component having been remapped first.
    for (const auto& [from, to] : m._copies) {
        if (auto* c = dynamic_cast<Component*>(to)) c->RemapReferences(m);
    }
    return copy;
}

// Only roots store a scene, so the answer comes from the topmost ancestor.
Scene* GameObject::GetScene() const {
    const GameObject* o = this;
    while (o->_parent) o = o->_parent;
    return o->_scene;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActive();
}

// A root counts as having an active parent while its scene is loaded. A detached root has neither
// parent nor scene, which keeps its whole tree inactive.
bool GameObject::ParentActiveInHierarchy() const {
    if (_parent) return _parent->_activeInHierarchy;
    return _scene && _scene->_loaded;
}

// Hooks run only when the derived state really changes. For example, SetActive(true) under an
// inactive parent computes false, equal to the stored state, and does nothing; when the parent is
// activated later, its pass refreshes this child and the hooks run then.
void GameObject::RefreshActive() {
    bool now = _activeSelf && !_destroying && ParentActiveInHierarchy();
    if (now == _activeInHierarchy) return;
    if (now) {
        Activate();
    } else {
        Deactivate();
    }
}

void GameObject::Activate() {
    // Awake and OnEnable may destroy this object, so self is tested after each hook before any
    // member is touched again.
    Ref<GameObject> self(this);
    _activeInHierarchy = true;
    // The per-frame pass must pick up what now needs a Start or an Update; what leaves the tree
    // or goes dark it skips by itself, so only this direction is noted.
    for (const std::unique_ptr<Component>& c : _components) {
        if (c->_enabled && (!c->_started || c->_hasUpdate)) {
            SceneManager::MarkSubtreeChanged(this);
            break;
        }
    }
    // Index loop: a callback may add components, which the same pass then wakes.
    for (size_t i = 0; i < _components.size(); ++i) {
        if (!_activeInHierarchy) return;  // a callback switched this object off again
        Component* c = _components[i].get();
        Ref<Component> alive(c);
        if (!c->_awoken) {
            // Set before the call, so a nested activation started from Awake does not awaken the
            // component a second time.
            c->_awoken = true;
            c->Awake();
            if (!self) return;
            if (!alive) continue;
        }
        // Everything is tested again because Awake may have disabled or destroyed the component,
        // switched the object off, or already made the component live through SetEnabled.
        if (c->_enabled && !c->_live && !c->_destroyed && _activeInHierarchy) {
            c->_live = true;
            c->OnEnable();
            if (!self) return;
        }
    }
    // Children come after this object's own components, so a parent is awake before its children.
    // A child that a hook has moved elsewhere is skipped, since its new parent decides its state.
    for (const Ref<GameObject>& child : Snapshot(_children)) {
        if (!self || !_activeInHierarchy) return;
        if (child && child->_parent == this) child->RefreshActive();
    }
}

void GameObject::Deactivate() {
    Ref<GameObject> self(this);
    // Cleared before the hooks run, so that they see the object as inactive and the children,
    // refreshed below, derive inactive from it.
    _activeInHierarchy = false;
    for (size_t i = 0; i < _components.size(); ++i) {
        if (_activeInHierarchy) return;  // a callback switched this object on again
        Component* c = _components[i].get();
        if (c->_live) {
            c->_live = false;
            c->OnDisable();
            if (!self) return;
        }
    }
    for (const Ref<GameObject>& child : Snapshot(_children)) {
        if (!self || _activeInHierarchy) return;
        if (child && child->_parent == this) child->RefreshActive();
    }
    if (self) ObjectLifetime::NotifyDeactivated(this);
}

std::vector<std::unique_ptr<GameObject>>* GameObject::OwnerList() const {
    if (_parent) return &_parent->_children;
    if (_scene) return &_scene->_roots;
    return nullptr;
}

// Moves the pointer out before erasing its slot, so the object survives and its siblings keep
// their order. _parent and _scene keep their old values, and the caller must set them or let the
// object go. Returns null for a detached root, which has no slot here.
std::unique_ptr<GameObject> GameObject::Release() {
    auto* list = OwnerList();
    if (!list) return nullptr;
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (it->get() == this) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            list->erase(it);
            return owned;
        }
    }
    return nullptr;
}

void GameObject::ChangeParent(GameObject* newParent, bool worldPositionStays) {
    // Nothing to do when the parent stays the same, or when a scene root is asked to become a root
    // again.
    if (newParent == _parent && (newParent || _scene)) return;
    // Without this check the object would end up owned by its own subtree, cut off from the scene.
    if (newParent && newParent->_transform->IsChildOf(_transform.get())) {
        Debug::LogError("SetParent: " + _name + " cannot be placed under itself or one of its children");
        return;
    }
    if (!_parent && !_scene) {
        if (newParent) Debug::LogError("SetParent: " + _name + " is a detached root; use GameObject::Attach");
        return;
    }
    // The placement and the scene are both read through the old parent, so they must be taken
    // before the links change. A child that becomes a root stays in the scene it was in, even if
    // another scene is active.
    WorldPlacement world = CaptureWorld(*_transform);
    Scene* oldScene = GetScene();
    std::unique_ptr<GameObject> self = Release();
    if (newParent) {
        _parent = newParent;
        _scene = nullptr;
        newParent->_children.push_back(std::move(self));
    } else {
        // A child of a detached tree has no scene of its own to return to.
        Scene* target = oldScene ? oldScene : &SceneManager::Instance().GetActiveScene();
        _parent = nullptr;
        _scene = target;
        target->_roots.push_back(std::move(self));
    }
    if (worldPositionStays) ApplyWorld(*_transform, world);
    _transform->OnParentChanged();
    SceneManager::MarkSubtreeChanged(this);
    RefreshActive();
}

// On an active object Awake and OnEnable run before this returns, so the result is null if the
// component was destroyed in one of them. On an inactive object both wait for Activate. The stamp
// changes before Awake, so lookups cached against it are already out of date there.
Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    ++_componentSetStamp;
    SceneManager::MarkSubtreeChanged(this);
    if (_activeInHierarchy) {
        Ref<Component> alive(raw);
        raw->_awoken = true;
        raw->Awake();
        if (alive && raw->_enabled && !raw->_live && !raw->_destroyed &&
            raw->_gameObject->_activeInHierarchy) {
            raw->_live = true;
            raw->OnEnable();
        }
        return alive.Get();
    }
    return raw;
}

std::vector<Component*> GameObject::GetAllComponents() const {
    std::vector<Component*> out;
    out.reserve(_components.size());
    for (const auto& c : _components) out.push_back(c.get());
    return out;
}

// Every component in the snapshot is offered the message, even after one has handled it; the
// result is true if at least one did.
bool GameObject::SendMessage(const std::string& method, const std::string& arg) {
    Ref<GameObject> self(this);
    bool handled = false;
    for (const Ref<Component>& c : Snapshot(_components)) {
        if (!self) break;
        if (c && !c->_destroyed && c->OnMessage(method, arg)) handled = true;
    }
    if (!handled) Debug::LogWarning("SendMessage " + method + " has no receiver on " + _name);
    return handled;
}

// A leading slash limits the first name to roots; without it the first name may match at any
// depth. "/a/b/c" splits into first "a" and rest "b/c", and the rest is looked up below the
// matching object. If one root named "a" lacks that path, the next root is tried.
GameObject* GameObject::Find(std::string_view name) {
    bool rootOnly = !name.empty() && name.front() == '/';
    if (rootOnly) name.remove_prefix(1);
    size_t slash = name.find('/');
    bool withPath = slash != std::string_view::npos;
    std::string_view first = name.substr(0, slash);
    std::string_view rest = withPath ? name.substr(slash + 1) : std::string_view{};
    for (GameObject* root : LoadedRoots()) {
        if (rootOnly) {
            if (root->GetName() == first && root->ActiveInHierarchy()) {
                if (GameObject* hit = FindByPath(root, rest)) return hit;
            }
        } else if (GameObject* hit = FindInTree(root, first, rest, withPath)) {
            return hit;
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::LoadedRoots() {
    return SceneManager::Instance().GetLoadedRoots();
}

void GameObject::DestroyNow(GameObject* obj) {
    if (!obj || obj->_destroying) return;
    if (!obj->_parent && !obj->_scene) {
        Debug::LogError("Destroy: " + obj->_name + " is a detached root; its owner releases it");
        return;
    }
    Ref<GameObject> self(obj);
    obj->_destroyRequested = true;
    // Makes RefreshActive compute inactive, so OnDisable runs through the subtree before any
    // OnDestroy. It also stops a hook that destroys this object again from starting a second pass.
    obj->_destroying = true;
    obj->RefreshActive();
    if (!self) return;
    obj->RunDestroyCallbacks();
    if (!self) return;
    // The object is deleted when this pointer leaves scope, after all hooks have run.
    std::unique_ptr<GameObject> owned = obj->Release();
}

// Flags this object before descending, then finishes the children before its own components.
// Nothing is freed here; DestroyNow releases the whole subtree afterwards.
void GameObject::RunDestroyCallbacks() {
    Ref<GameObject> self(this);
    _destroyRequested = true;
    _destroying = true;
    for (const Ref<GameObject>& child : Snapshot(_children)) {
        if (!self) return;
        if (child && child->_parent == this) child->RunDestroyCallbacks();
    }
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_destroyed) continue;
        c->_destroyed = true;
        Ref<Component> alive(c);
        // A component that was never awoken gets no OnDestroy, but its destroy notice is still
        // sent.
        if (c->_awoken) c->OnDestroy();
        if (!self) return;
        if (alive) ObjectLifetime::NotifyDestroyed(c);
    }
    ObjectLifetime::NotifyDestroyed(this);
}

void GameObject::DestroyComponentNow(Component* c) {
    if (!c || c->_destroyed || !c->_gameObject) return;
    GameObject* owner = c->_gameObject;
    Ref<Component> alive(c);
    if (c->_live) {
        c->_live = false;
        c->OnDisable();
        if (!alive) return;
    }
    // Set after OnDisable and before OnDestroy, so a request from OnDestroy to destroy the same
    // component returns at once.
    c->_destroyed = true;
    if (c->_awoken) c->OnDestroy();
    if (!alive) return;
    ObjectLifetime::NotifyDestroyed(c);
    if (!alive) return;
    // Erasing the slot deletes the component, so c must not be used below; the owner was saved at
    // the start for this reason.
    std::erase_if(owner->_components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    ++owner->_componentSetStamp;
}

}  // namespace engine
