/*
 * Holds one failure text per backend, so a second failure before TakeLastError replaces the first
 * one.
 */
#include "engine/bridge/JavaBackend.h"

#include <utility>

#include "engine/Debug.h"

namespace engine {

std::string JavaBackend::TakeLastError() {
    return std::exchange(_lastError, std::string());
}

void JavaBackend::Fail(std::string message) {
    Debug::LogError(message);
    _lastError = std::move(message);
}

}  // namespace engine
