/*
 * Keeps one process-wide list of listeners and calls them when an object is destroyed or a game
 * object is deactivated. Both kinds share the list and the id sequence, so a single remove
 * function serves both.
 */
#include "engine/ObjectLifetime.h"

#include <vector>

namespace engine {
namespace {

// The add functions fill one of the two callbacks and leave the other empty, which is how the
// notify functions tell the kinds apart.
struct Entry {
    int id;
    ObjectLifetime::Listener onDestroy;
    ObjectLifetime::GameObjectListener onDeactivate;
};

struct Registry {
    std::vector<Entry> entries;
    int nextId = 1;
};

Registry& TheRegistry() {
    // Never destroyed: services remove their listeners from their own destructors at exit.
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

int ObjectLifetime::AddDestroyListener(Listener listener) {
    Registry& r = TheRegistry();
    r.entries.push_back({r.nextId, std::move(listener), nullptr});
    return r.nextId++;
}

int ObjectLifetime::AddDeactivateListener(GameObjectListener listener) {
    Registry& r = TheRegistry();
    r.entries.push_back({r.nextId, nullptr, std::move(listener)});
    return r.nextId++;
}

void ObjectLifetime::RemoveListener(int id) {
    // An unknown or already removed id changes nothing.
    std::erase_if(TheRegistry().entries, [id](const Entry& e) { return e.id == id; });
}

void ObjectLifetime::NotifyDestroyed(const Object* obj) {
    // A copy: a listener may remove itself while being called.
    std::vector<Entry> entries = TheRegistry().entries;
    // Changes made by a listener take effect from the next notification: one removed midway is
    // still called in this round.
    for (const Entry& e : entries) {
        if (e.onDestroy) e.onDestroy(obj);
    }
}

void ObjectLifetime::NotifyDeactivated(const GameObject* obj) {
    std::vector<Entry> entries = TheRegistry().entries;
    for (const Entry& e : entries) {
        if (e.onDeactivate) e.onDeactivate(obj);
    }
}

}  // namespace engine
