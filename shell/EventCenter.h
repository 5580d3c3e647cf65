#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "shell/CallBack.h"
#include "shell/EventCenterException.h"
#include "shell/EventMsgType.h"

namespace Framework {

/// The process-wide event bus: listeners per event, all of one CallBack type, called in the
/// order they were added. Main thread only. Misuse (mixing listener types on one event,
/// removing from an event without listeners) throws EventCenterException and leaves the
/// table unchanged.
class EventCenter {
  public:
    template <class... Args>
    static void AddListener(EventMsgType eventType, CallBack<Args...> callBack);
    template <class C, class... Args>
    static void AddListener(EventMsgType eventType, C* object, void (C::*method)(Args...)) {
        AddListener(eventType, CallBack<Args...>(object, method));
    }

    /// Removes the last occurrence of `callBack`; one that was never added changes nothing.
    template <class... Args>
    static void RemoveListener(EventMsgType eventType, CallBack<Args...> callBack);
    template <class C, class... Args>
    static void RemoveListener(EventMsgType eventType, C* object, void (C::*method)(Args...)) {
        RemoveListener(eventType, CallBack<Args...>(object, method));
    }

    /// Calls the event's listeners as they stood when the broadcast began; an event without
    /// listeners is silently skipped. The argument types are given explicitly
    /// (`Broadcast<int32_t>(eventType, 5)`) so that they match the listeners' exactly.
    template <class... Args>
    static void Broadcast(EventMsgType eventType, std::type_identity_t<Args>... args);

    /// Number of listeners of an event (0 when it has no entry).
    static std::size_t ListenerCount(EventMsgType eventType);
    /// Empties the table (tests).
    static void Reset() { m_EventTable().clear(); }

  private:
    struct Entry {
        std::type_index type;
        std::string typeName;
        std::size_t count = 0;
        // A const std::vector<CallBack<Args...>>; replaced, never changed, so a running
        // broadcast keeps the list it started with.
        std::shared_ptr<const void> listeners;
    };

    template <class... Args>
    using List = std::vector<CallBack<Args...>>;

    static std::map<EventMsgType, Entry>& m_EventTable();
    static void OnListenerAdding(EventMsgType eventType, const std::type_index& type,
                                 const std::string& typeName);
    static Entry& OnListenerRemoving(EventMsgType eventType, const std::type_index& type,
                                     const std::string& typeName);
    static void OnListenerRemoved(EventMsgType eventType);
    [[noreturn]] static void RaiseBroadcastTypeError(EventMsgType eventType);
};

template <class... Args>
void EventCenter::AddListener(EventMsgType eventType, CallBack<Args...> callBack) {
    const std::type_index type(typeid(CallBack<Args...>));
    OnListenerAdding(eventType, type, CallBack<Args...>::TypeName());
    auto& table = m_EventTable();
    auto it = table.find(eventType);
    auto next = std::make_shared<List<Args...>>();
    if (it != table.end() && it->second.listeners)
        *next = *std::static_pointer_cast<const List<Args...>>(it->second.listeners);
    next->push_back(std::move(callBack));
    Entry entry{type, CallBack<Args...>::TypeName(), next->size(), std::move(next)};
    if (it != table.end())
        it->second = std::move(entry);
    else
        table.emplace(eventType, std::move(entry));
}

template <class... Args>
void EventCenter::RemoveListener(EventMsgType eventType, CallBack<Args...> callBack) {
    Entry& entry = OnListenerRemoving(eventType, typeid(CallBack<Args...>), CallBack<Args...>::TypeName());
    const auto current = std::static_pointer_cast<const List<Args...>>(entry.listeners);
    for (auto i = current->size(); i-- > 0;) {
        if ((*current)[i] == callBack) {
            auto next = std::make_shared<List<Args...>>(*current);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            entry.count = next->size();
            entry.listeners = std::move(next);
            break;
        }
    }
    OnListenerRemoved(eventType);
}

template <class... Args>
void EventCenter::Broadcast(EventMsgType eventType, std::type_identity_t<Args>... args) {
    auto& table = m_EventTable();
    auto it = table.find(eventType);
    if (it == table.end()) return;
    if (it->second.count == 0 || it->second.type != std::type_index(typeid(CallBack<Args...>)))
        RaiseBroadcastTypeError(eventType);
    const auto snapshot = std::static_pointer_cast<const List<Args...>>(it->second.listeners);
    for (const auto& listener : *snapshot) listener(args...);
}

}  // namespace Framework
