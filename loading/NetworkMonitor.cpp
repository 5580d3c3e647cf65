/*
 * Keeps the last reported reachability and passes on real changes only.
 */
#include "loading/NetworkMonitor.h"

NetworkMonitor::NetworkMonitor(const NetworkMonitor& other)
    : engine::Cloneable<NetworkMonitor>(other), _reachability(other._reachability) {}

void NetworkMonitor::SetReachability(NetworkReachability reachability) {
    if (reachability == _reachability) return;
    // Stored before the call, so a listener that asks GetReachability sees the new value.
    _reachability = reachability;
    if (_listener) _listener->OnReachablityChanged(reachability);
}
