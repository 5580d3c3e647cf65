#pragma once

#include <string>

namespace engine {

/// A callback from Java: the method `method` of the engine object named `receiver`, with one text argument.
struct JavaMessage {
    std::string receiver;
    std::string method;
    std::string argument;
};

}  // namespace engine
