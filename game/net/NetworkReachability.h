#pragma once

namespace engine {
class VRKNetworkReachabilityDelegate;
}

// The game code's door to reachability (the shared ReachabilityManager).
// True unless the game server's host is known to be unreachable now; the
// delegate hears of every change until stopReachability.
bool requestReachability(engine::VRKNetworkReachabilityDelegate* delegate);
void stopReachability();
