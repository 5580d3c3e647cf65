#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

/// A list of listeners called in the order they were added. Listeners added at run time belong
/// to this object: a copy (an instantiated clone) starts with none.
template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) {
        _listeners.clear();
        return *this;
    }

    /// Returns an id for RemoveListener; an empty listener is ignored (id 0).
    int AddListener(Listener listener) {
        if (!listener) return 0;
        _listeners.push_back({++_nextId, std::move(listener)});
        return _nextId;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    int GetListenerCount() const { return static_cast<int>(_listeners.size()); }

    /// Calls every listener; a listener may add or remove listeners, which takes effect next time.
    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = _listeners;
        for (const Entry& e : snapshot) e.listener(args...);
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> _listeners;
    int _nextId = 0;
};

}  // namespace engine::ui
