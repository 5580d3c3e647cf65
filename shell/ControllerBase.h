#pragma once

#include "shell/Singleton.h"

namespace Framework {

/// A singleton controller that the boot code initialises.
template <typename T>
class ControllerBase : public Singleton<T> {
  public:
    virtual void Init() {}
};

}  // namespace Framework
