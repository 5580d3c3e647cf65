/*
 * Collects messages under a lock and delivers them in batches outside it. Post, Clear and
 * SetDeliver change the shared state, while Dispatch works on its own copies.
 */
#include "engine/bridge/JavaMessageQueue.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace engine {

JavaMessageQueue::JavaMessageQueue() : _deliver(&JavaMessageQueue::DeliverToSceneObject) {}

bool JavaMessageQueue::DeliverToSceneObject(const JavaMessage& message) {
    GameObject* receiver = GameObject::Find(message.receiver);
    if (!receiver) return false;
    // SendMessage logs its own warning when no component takes the message.
    receiver->SendMessage(message.method, message.argument);
    // Counts as delivered once the object is found, even if no component takes the message.
    return true;
}

void JavaMessageQueue::Post(JavaMessage message) {
    std::lock_guard<std::mutex> guard(_lock);
    _pending.push_back(std::move(message));
}

size_t JavaMessageQueue::Dispatch() {
    if (!Debug::IsMainThread()) {
        Debug::LogError("Java messages can only be dispatched on the main thread");
        // The messages stay queued for a later dispatch on the main thread.
        return 0;
    }
    std::deque<JavaMessage> batch;
    Deliver deliver;
    {
        std::lock_guard<std::mutex> guard(_lock);
        // Swapping and then unlocking lets a receiver call Post without deadlocking on _lock.
        // Clear no longer reaches messages in the batch.
        batch.swap(_pending);
        deliver = _deliver;
    }
    size_t delivered = 0;
    for (const JavaMessage& message : batch) {
        // An undelivered message is dropped with a warning, not queued again.
        if (deliver && deliver(message)) {
            ++delivered;
        } else {
            Debug::LogWarning("No receiver for Java message " + message.receiver + "." + message.method);
        }
    }
    return delivered;
}

size_t JavaMessageQueue::Pending() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _pending.size();
}

void JavaMessageQueue::Clear() {
    std::lock_guard<std::mutex> guard(_lock);
    _pending.clear();
}

void JavaMessageQueue::SetDeliver(Deliver deliver) {
    std::lock_guard<std::mutex> guard(_lock);
    _deliver = std::move(deliver);
}

}  // namespace engine
