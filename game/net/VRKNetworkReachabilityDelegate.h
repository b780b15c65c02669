#pragma once

namespace engine {

// Told of every change in whether the game server's host can be reached.
// Implemented by the lobby panels that look different offline.
class VRKNetworkReachabilityDelegate {
public:
    virtual ~VRKNetworkReachabilityDelegate() = default;
    virtual void onReachabilityChanged(bool reachable) = 0;
};

}  // namespace engine
