/*
 * Adds the parameters every game request carries and applies the game's failure policy. Unless
 * failure handling is manual or the request is the send-life one, a failure is passed to the
 * game's listener, every pending request is cancelled and the connection-fail popup is shown.
 */
#include "game/net/TWLHttpRequest.h"

#include <cstdio>
#include <string>

#include "engine/core/GEDictionary.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/VRKDeviceInfoManager.h"
#include "game/net/ConnectionFailPopup.h"
#include "game/net/TWLHttpRequestManager.h"

namespace VRKLibrary {

bool TWLHttpRequest::onRequestFailed() {
    if (m_manualFailureHandling) {
        return false;
    }
    if (getRequestName() == kSendLifePath) {
        // Returning false, as with manual handling, skips the listener, the cancelling and the
        // popup.
        return false;
    }
    TWLHttpRequestManager* manager = TWLHttpRequestManager::getInstance();
    manager->getGameServerListener()->onRequestFailed(this);
    // This request goes too: nothing below may touch it.
    manager->cancelAll();
    showConnectionFailPopup();
    return true;
}

void TWLHttpRequest::addCommonParams() {
    engine::GEDictionary* params = getParams();
    if (params == nullptr) {
        return;
    }
    const std::optional<ServerPlayer>& me = TWLHttpRequestManager::getInstance()->getPlayer();
    if (params->objectForKey("memberSeq") == nullptr) {
        setParam("memberSeq", me ? std::to_string(me->memberSeq) : "0");
    }
    // Always overwritten, unlike "memberSeq", which keeps a value the caller set.
    setParam("currentLv", me ? std::to_string(me->level) : "1");
    char version[32] = {};
    // "%f" writes six decimals, so 1.32 becomes "1.320000", well inside the 32 bytes.
    std::snprintf(version, sizeof version, "%f", kGameVersion);
    setParam(TWLAppConfig::getEdition() == TWLAppConfig::kEditionOther ? "ver" : "gameVer", version);
    setParam("cc", VRKDeviceInfoManager::getInstance()->getCountryCode());
}

void TWLHttpRequest::setManualFailureHandling(bool manual) {
    m_manualFailureHandling = manual;
    // Passing false does not turn notify-on-failure back off.
    if (manual) {
        setNotifyOnFailure(true);
    }
}

}  // namespace VRKLibrary
