#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The asset system's initialisation, which completes on a later frame with an error text (empty on
/// success).
class AssetInitRequest {
public:
    using Callback = std::function<void(const AssetInitRequest&)>;

    bool IsDone() const { return _done; }
    const std::string& Error() const { return _error; }
    /// Runs `callback` once on completion, or at once when already complete.
    void OnCompleted(Callback callback);

    /// Marks the request complete and runs its callbacks; later calls change nothing.
    void Complete(std::string error);

private:
    bool _done = false;
    std::string _error;
    std::vector<Callback> _callbacks;
};

}  // namespace engine
