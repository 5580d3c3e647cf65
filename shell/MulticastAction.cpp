/*
 * Calls a list of actions from a copy taken under the lock, so an action may itself call Add or
 * Remove without deadlock; such changes take effect at the next Invoke.
 */
#include "shell/MulticastAction.h"

namespace Framework {

int MulticastAction::Add(std::function<void()> action) {
    std::lock_guard<std::mutex> guard(_lock);
    const int id = _nextId++;
    _slots.push_back({id, std::move(action)});
    return id;
}

void MulticastAction::Remove(int id) {
    std::lock_guard<std::mutex> guard(_lock);
    std::erase_if(_slots, [id](const Slot& s) { return s.id == id; });
}

void MulticastAction::Invoke() {
    std::vector<Slot> snapshot;
    {
        std::lock_guard<std::mutex> guard(_lock);
        snapshot = _slots;
    }
    for (const Slot& slot : snapshot)
        if (slot.action) slot.action();
}

}  // namespace Framework
