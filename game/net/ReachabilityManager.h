#pragma once

#include <string>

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
    // to be unreachable. A new watcher knows nothing until its first probe
    // answers: until then the last answer about the same host, from a watcher
    // stopped since, stands for it. The delegate replaces an earlier one; a
    // running watcher of the same host is kept, one of another host stopped.
    bool requestRechability(engine::VRKNetworkReachabilityDelegate* delegate);
    // Change notifications of any watcher reach the stored delegate.
    void reachabilityChanged(HostReachability* sender) override;
    // Stops and releases the watcher and forgets the delegate; its last
    // answer is kept for the next watcher of its host.
    void stopNotifier();

    HostReachability* getWatcher() const { return curHostReach; }

    ReachabilityManager(const ReachabilityManager&) = delete;
    ReachabilityManager& operator=(const ReachabilityManager&) = delete;

private:
    ReachabilityManager();
    ~ReachabilityManager() override = default;

    // Keeps the watcher's answer as the last one known about its host.
    void rememberStatus(const HostReachability* watcher);

    engine::VRKNetworkReachabilityDelegate* delegate_ = nullptr;
    HostReachability* curHostReach = nullptr;
    std::string m_lastHost;
    HostReachability::Status m_lastStatus = HostReachability::Status::Unknown;
};

