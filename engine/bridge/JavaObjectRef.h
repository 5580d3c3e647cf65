#pragma once

#include <string>

namespace engine {

/// A backend's reference to one live Java object; the object stays alive while a reference exists.
class JavaObjectRef {
public:
    virtual ~JavaObjectRef() = default;
    /// The object's class in Java's dotted form ("java.lang.Boolean").
    virtual std::string ClassName() const = 0;
};

}  // namespace engine
