#pragma once

#include <string>

namespace engine::prefab {

/// One thing wrong with a prefab: a missing binding, an unknown component type or field, a sprite
/// that does not exist, malformed data.
struct PrefabProblem {
    /// The prefab's asset path (or the name given to an inline layout).
    std::string prefab;
    /// The node's path from the prefab root ("UIHomeView/Top/CloseBtn").
    std::string node;
    std::string message;

    /// "<prefab> <node>: <message>".
    std::string ToString() const { return prefab + " " + node + ": " + message; }
};

}  // namespace engine::prefab
