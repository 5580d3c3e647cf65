#pragma once

#include "player/IDeviceIdentity.h"

/// The device facts a fresh player record takes from the host SDK.
class KelmorDeviceIdentity : public IDeviceIdentity {
public:
    std::string GetGaid() override;
    std::string GetCurrentDatetime(std::string_view format) override;
};
