/*
 * Forwards reachability requests and stops, unchanged, to the one shared ReachabilityManager.
 */
#include "game/net/NetworkReachability.h"

#include "game/net/ReachabilityManager.h"

bool requestReachability(engine::VRKNetworkReachabilityDelegate* delegate) {
    return ReachabilityManager::sharedManager()->requestRechability(delegate);
}

void stopReachability() {
    ReachabilityManager::sharedManager()->stopNotifier();
}
