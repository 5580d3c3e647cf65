#pragma once

#include <string>

#include "engine/Component.h"

/// The SDK's general receiver; the game handles none of its messages.
class KelmorEvents : public engine::Cloneable<KelmorEvents> {
public:
    static constexpr const char* kObjectName = "KelmorEvents";

protected:
    void Awake() override;
};
