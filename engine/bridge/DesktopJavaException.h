#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// Thrown by a desktop stand-in method to act as a Java exception; the backend catches it,
/// logs it and answers the call with no value, as the JNI backend does with a pending exception.
class DesktopJavaException : public std::runtime_error {
public:
    explicit DesktopJavaException(const std::string& javaException) : std::runtime_error(javaException) {}
};

}  // namespace engine
