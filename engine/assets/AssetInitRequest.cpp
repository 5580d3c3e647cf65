/*
 * Holds callbacks until the result arrives, then runs them in order; the done flag is set first,
 * so one registered meanwhile runs at once.
 */
#include "engine/assets/AssetInitRequest.h"

namespace engine {

void AssetInitRequest::OnCompleted(Callback callback) {
    if (!callback) return;
    if (_done) {
        callback(*this);
    } else {
        _callbacks.push_back(std::move(callback));
    }
}

void AssetInitRequest::Complete(std::string error) {
    if (_done) return;
    _done = true;
    _error = std::move(error);
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    for (auto& callback : callbacks) callback(*this);
}

}  // namespace engine
