/*
 * Keeps the one reachability watcher of the game server's host and passes its changes to one
 * delegate. The manager registers itself as an observer at construction, so reachabilityChanged
 * hears from any watcher. requestRechability reuses a running watcher of the same host or replaces
 * it, and stopNotifier ends it. rememberStatus keeps the last definite answer and its host, which
 * requestRechability uses while a fresh watcher still reports Unknown.
 */
#include "game/net/ReachabilityManager.h"

#include <string>

#include "engine/core/GERetained.h"
#include "game/foundation/GameSettings.h"
#include "game/net/VRKNetworkReachabilityDelegate.h"

ReachabilityManager* ReachabilityManager::sharedManager() {
    // Created on first use and never deleted.
    static ReachabilityManager* s_pManager = new ReachabilityManager();
    return s_pManager;
}

ReachabilityManager::ReachabilityManager() {
    HostReachability::addObserver(this);
}

bool ReachabilityManager::requestRechability(engine::VRKNetworkReachabilityDelegate* delegate) {
    const std::string host = GameSettings::getInstance()->reachabilityHost();
    delegate_ = delegate;
    // The running watcher of the same host already knows the answer.
    if (curHostReach != nullptr && curHostReach->isNotifierRunning() && curHostReach->getHostName() == host) {
        return curHostReach->currentReachabilityStatus() != HostReachability::Status::NotReachable;
    }
    // An earlier watcher would otherwise poll, unowned, until the process ends.
    if (curHostReach != nullptr) {
        curHostReach->stopNotifier();
    }
    HostReachability* watcher = HostReachability::reachabilityWithHostName(host);
    engine::assignRetained(curHostReach, watcher);
    watcher->startNotifier();
    HostReachability::Status status = watcher->currentReachabilityStatus();
    if (status == HostReachability::Status::Unknown && host == m_lastHost) {
        // A panel opened again shows what was last known, not a guess, while the watcher probes.
        status = m_lastStatus;
    }
    return status != HostReachability::Status::NotReachable;
}

void ReachabilityManager::rememberStatus(const HostReachability* watcher) {
    // Unknown is not kept, so a watcher stopped before its first probe leaves the earlier definite
    // answer in place.
    if (watcher->currentReachabilityStatus() != HostReachability::Status::Unknown) {
        m_lastHost = watcher->getHostName();
        m_lastStatus = watcher->currentReachabilityStatus();
    }
}

void ReachabilityManager::reachabilityChanged(HostReachability* sender) {
    rememberStatus(sender);
    if (delegate_ != nullptr) {
        // Unknown counts as reachable here, as it does in requestRechability.
        delegate_->onReachabilityChanged(sender->currentReachabilityStatus() != HostReachability::Status::NotReachable);
    }
}

void ReachabilityManager::stopNotifier() {
    if (curHostReach != nullptr) {
        // Remembered before stopping, so the next request for this host can answer at once.
        rememberStatus(curHostReach);
        curHostReach->stopNotifier();
        engine::releaseRetained(curHostReach);
    }
    delegate_ = nullptr;
}

