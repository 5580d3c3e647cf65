#pragma once

namespace Framework {

/// Base of the game's data models.
class ModelBase {
public:
    virtual ~ModelBase() = default;
};

}  // namespace Framework
