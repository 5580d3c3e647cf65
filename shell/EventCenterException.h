#pragma once

#include <stdexcept>
#include <string>

namespace Framework {

/// Raised by EventCenter when it is misused (a listener of the wrong type, a removal from an
/// unknown event); the message names the event and the listener types.
class EventCenterException : public std::runtime_error {
  public:
    explicit EventCenterException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Framework
