#pragma once

#include <string>

#include "engine/bridge/JavaObjectRef.h"

namespace engine {

/// A Java object of the desktop backend, implemented in C++. Stand-in classes derive from it to keep state.
class DesktopJavaObject : public JavaObjectRef {
public:
    explicit DesktopJavaObject(std::string className) : _className(std::move(className)) {}
    std::string ClassName() const override { return _className; }

private:
    std::string _className;
};

}  // namespace engine
