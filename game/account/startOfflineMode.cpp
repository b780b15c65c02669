#include "game/account/startOfflineMode.h"

#include "engine/platform/GELog.h"
#include "game/account/TWLSocialManager.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKEventTarget.h"
#include "game/net/TWLHttpRequestManager.h"

namespace VRKLibrary {

namespace {

constexpr int kLobbyScreenId = 31;
constexpr float kLobbyFadeSeconds = 0.5f;

}  // namespace

void startOfflineMode() {
    TWLSocialManager::getInstance()->clearPendingRequests();
    // Requests from now on are answered by the device's offline server.
    TWLHttpRequestManager::getInstance()->startProcessing();
    engine::GELog("offline mode: the offline login is not built yet; the lobby opens with the player as it is");
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    if (!screens->isLocked()) {
        // A lobby still on the stack leaves, so that it enters afresh.
        if (VRKEventTarget* lobby = screens->getTarget(kLobbyScreenId)) {
            screens->popTarget(lobby);
        }
        screens->clearTargets();
        screens->pushTarget(kLobbyScreenId);
    }
    screens->runTargetsWithTransition(kLobbyFadeSeconds);
}

}  // namespace VRKLibrary
