/*
 * Holds one replaceable, one-shot action and the token that names it.
 */
#include "sdk/ReceiverSlot.h"

#include <utility>

ReceiverSlot::Token ReceiverSlot::Subscribe(Action action) {
    _action = std::move(action);
    // Tokens only grow: after subscriptions 1 and 2, Unsubscribe(1) leaves the second in place.
    _token = _nextToken++;
    return _token;
}

void ReceiverSlot::Unsubscribe(Token token) {
    if (_action && token == _token) Clear();
}

bool ReceiverSlot::Fire() {
    Action action = std::exchange(_action, nullptr);
    _token = 0;
    if (!action) return false;
    action();
    return true;
}

void ReceiverSlot::Clear() {
    _action = nullptr;
    _token = 0;
}
