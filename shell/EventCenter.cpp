/*
 * Keeps the table of events and the checks made around adding, removing and broadcasting. An entry
 * records a listener count and one callback type; a mismatch throws EventCenterException with the
 * event in its message.
 */
#include "shell/EventCenter.h"

namespace Framework {

std::map<EventMsgType, EventCenter::Entry>& EventCenter::m_EventTable() {
    // Never destroyed: singletons that unsubscribe in their destructors run after static
    // destruction has begun, and must still find the table.
    static auto* table = new std::map<EventMsgType, Entry>();
    return *table;
}

std::size_t EventCenter::ListenerCount(EventMsgType eventType) {
    // Searching with find keeps a mere question from creating an entry, as operator[] would.
    const auto& table = m_EventTable();
    auto it = table.find(eventType);
    return it == table.end() ? 0 : it->second.count;
}

void EventCenter::OnListenerAdding(EventMsgType eventType, const std::type_index& type,
                                   const std::string& typeName) {
    const auto& table = m_EventTable();
    auto it = table.find(eventType);
    // The first listener type binds the event: while a CallBack<Int32> is registered, adding a
    // CallBack<String> throws. An entry with count 0 binds nothing.
    if (it != table.end() && it->second.count > 0 && it->second.type != type) {
        throw EventCenterException("尝试为事件" + ToString(eventType) +
                                   "添加不同类型的委托，当前事件所对应的委托是" + it->second.typeName +
                                   "，要添加的委托类型为" + typeName);
    }
}

EventCenter::Entry& EventCenter::OnListenerRemoving(EventMsgType eventType, const std::type_index& type,
                                                    const std::string& typeName) {
    auto& table = m_EventTable();
    auto it = table.find(eventType);
    if (it == table.end()) throw EventCenterException("移除监听错误：没有事件码" + ToString(eventType));
    if (it->second.count == 0)
        throw EventCenterException("移除监听错误：事件" + ToString(eventType) + "没有对应的委托");
    if (it->second.type != type) {
        throw EventCenterException("移除监听错误：尝试为事件" + ToString(eventType) +
                                   "移除不同类型的委托，当前委托类型为" + it->second.typeName +
                                   "，要移除的委托类型为" + typeName);
    }
    // The reference points into the live table and is valid until OnListenerRemoved erases the
    // entry; std::map keeps it valid when other events are added.
    return it->second;
}

void EventCenter::OnListenerRemoved(EventMsgType eventType) {
    auto& table = m_EventTable();
    auto it = table.find(eventType);
    // Dropping the empty entry also forgets its type, so the event can next be used with another
    // one.
    if (it != table.end() && it->second.count == 0) table.erase(it);
}

void EventCenter::RaiseBroadcastTypeError(EventMsgType eventType) {
    throw EventCenterException("广播事件错误：事件" + ToString(eventType) + "对应委托具有不同的类型");
}

}  // namespace Framework
