#pragma once

#include <string>

#include "player/IDeviceIdentity.h"

/// The device identity used until the SDK's is installed: a fixed advertising id (none by
/// default) and date texts from the local clock.
class LocalDeviceIdentity : public IDeviceIdentity {
  public:
    explicit LocalDeviceIdentity(std::string gaid = "") : _gaid(std::move(gaid)) {}

    std::string GetGaid() override { return _gaid; }
    /// Understands yyyy, MM, dd, HH, mm, ss and fff; every other character is copied.
    std::string GetCurrentDatetime(std::string_view format) override;

  private:
    std::string _gaid;
};
