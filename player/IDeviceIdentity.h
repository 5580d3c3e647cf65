#pragma once

#include <string>
#include <string_view>

/// What a fresh player record asks of the device: its advertising id and the local date text.
/// The host SDK's implementation is installed at start-up.
class IDeviceIdentity {
  public:
    virtual ~IDeviceIdentity() = default;

    /// The device's advertising id; empty when the device has none.
    virtual std::string GetGaid() = 0;
    /// The current local date and time written with a pattern such as "MM/dd/yyyy HH:mm:ss".
    virtual std::string GetCurrentDatetime(std::string_view format) = 0;
};
