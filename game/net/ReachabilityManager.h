#pragma once

#include "game/net/HostReachability.h"

namespace engine {
class VRKNetworkReachabilityDelegate;
}

// The program's thin layer over the reachability watcher: one watcher of the
// game server's host and one delegate that hears of its changes. Main thread
// only; the one instance lives until the process ends.
class ReachabilityManager : public HostReachability::Observer {
public:
    static ReachabilityManager* sharedManager();

    // Watches the game server's host (the setting reachability_host) and tells
    // the delegate of every change from now on; true unless the host is known
    // to be unreachable. The delegate replaces an earlier one; a running
    // watcher of the same host is kept, one of another host stopped.
    bool requestRechability(engine::VRKNetworkReachabilityDelegate* delegate);
    // Change notifications of any watcher reach the stored delegate.
    void reachabilityChanged(HostReachability* sender) override;
    // Stops and releases the watcher and forgets the delegate.
    void stopNotifier();

    HostReachability* getWatcher() const { return curHostReach; }

    ReachabilityManager(const ReachabilityManager&) = delete;
    ReachabilityManager& operator=(const ReachabilityManager&) = delete;

private:
    ReachabilityManager();
    ~ReachabilityManager() override = default;

    engine::VRKNetworkReachabilityDelegate* delegate_ = nullptr;
    HostReachability* curHostReach = nullptr;
};

