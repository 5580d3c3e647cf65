#pragma once

#include <map>
#include <string>

#include "engine/bridge/DesktopJavaObject.h"
#include "engine/bridge/JavaObject.h"

/// A stand-in SDK object whose getters answer stored values.
class StandInObject : public engine::DesktopJavaObject {
public:
    using engine::DesktopJavaObject::DesktopJavaObject;

    std::map<std::string, engine::JavaValue, std::less<>> values;
};
