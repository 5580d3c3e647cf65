#pragma once

#include "engine/Component.h"

/// Whether the device can reach the network, and over what.
enum class NetworkReachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };

/// Hears the changes a NetworkMonitor reports.
class INetworkMonitorListener {
public:
    virtual ~INetworkMonitorListener() = default;
    virtual void OnReachablityChanged(NetworkReachability reachability) = 0;
};

/// Watches the network's reachability and tells its one listener when it changes. The desktop
/// counts as always reachable over the local network; a test reports changes with SetReachability.
class NetworkMonitor : public engine::Cloneable<NetworkMonitor> {
public:
    NetworkMonitor() = default;
    /// A copy watches afresh: it has no listener.
    NetworkMonitor(const NetworkMonitor& other);

    NetworkReachability GetReachability() const { return _reachability; }
    /// Stores the new state and, when it changed, tells the listener.
    void SetReachability(NetworkReachability reachability);

    /// The listener (one at a time; null for none). It must outlive the monitor or be unset first.
    void SetListener(INetworkMonitorListener* listener) { _listener = listener; }
    INetworkMonitorListener* GetListener() const { return _listener; }

private:
    NetworkReachability _reachability = NetworkReachability::ViaLocalAreaNetwork;
    INetworkMonitorListener* _listener = nullptr;
};
