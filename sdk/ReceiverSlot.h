#pragma once

#include <cstdint>
#include <functional>

/// One pending action of a receiver, for one SDK callback. Subscribing replaces the action;
/// firing takes the action out of the slot before running it, so an action that subscribes
/// again (a new advert of the same kind) keeps its new registration.
class ReceiverSlot {
public:
    using Action = std::function<void()>;
    /// Names one subscription, for Unsubscribe; 0 is never handed out.
    using Token = uint64_t;

    Token Subscribe(Action action);
    /// Removes the action only if it is still the one that `token` subscribed.
    void Unsubscribe(Token token);
    /// Runs the pending action, if any, after emptying the slot. True when an action ran.
    bool Fire();
    void Clear();
    bool IsSet() const { return static_cast<bool>(_action); }
    Token Current() const { return _action ? _token : 0; }

private:
    Action _action;
    Token _token = 0;
    Token _nextToken = 1;
};
