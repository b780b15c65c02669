#include "game/net/TWLHttpRequest.h"

#include <cstdio>
#include <string>

#include "engine/core/GEDictionary.h"
#include "game/net/TWLGameServerHooks.h"
#include "game/net/TWLHttpRequestManager.h"

namespace VRKLibrary {

bool TWLHttpRequest::onRequestFailed() {
    if (m_manualFailureHandling) {
        return false;
    }
    TWLHttpRequestManager* manager = TWLHttpRequestManager::getInstance();
    TWLGameServerHooks* hooks = manager->getGameHooks();
    const std::string path = getRequestName();
    if (hooks->isPurchasePath(path)) {
        if (getResponseCode() == kPurchaseFinishedCode) {
            hooks->finishPendingPurchase(this);
        }
        hooks->onPurchaseRequestFailed(this);
    } else if (path == kSendLifePath) {
        return false;
    }
    // This request goes too: nothing below may touch it.
    manager->cancelAll();
    hooks->showConnectionFailPopup();
    return true;
}

void TWLHttpRequest::addCommonParams() {
    engine::GEDictionary* params = getParams();
    if (params == nullptr) {
        return;
    }
    TWLGameServerHooks* hooks = TWLHttpRequestManager::getInstance()->getGameHooks();
    const std::optional<TWLServerPlayer> me = hooks->getMe();
    if (params->objectForKey("memberSeq") == nullptr) {
        setParam("memberSeq", me ? std::to_string(me->memberSeq) : "0");
    }
    setParam("currentLv", me ? std::to_string(me->level) : "1");
    char version[32] = {};
    std::snprintf(version, sizeof version, "%f", kGameVersion);
    setParam(hooks->getEdition() == TWLGameServerHooks::kEditionOther ? "ver" : "gameVer", version);
    setParam("cc", hooks->getCountryCode());
}

void TWLHttpRequest::setManualFailureHandling(bool manual) {
    m_manualFailureHandling = manual;
    if (manual) {
        setNotifyOnFailure(true);
    }
}

}  // namespace VRKLibrary
