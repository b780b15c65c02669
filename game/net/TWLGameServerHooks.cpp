/*
 * Supplies the game hooks' answers used until a subsystem registers its own. Most are constants or
 * do nothing; the connection-fail popup and each pushed screen only log a line; the device's
 * country and the edition come from their own managers. The notice-popup contents, kept in a map
 * by screen id, are the one piece of state.
 */
#include "game/net/TWLGameServerHooks.h"

#include "engine/platform/GELog.h"
#include "game/foundation/VRKDeviceInfoManager.h"

namespace VRKLibrary {

std::optional<TWLServerPlayer> TWLGameServerHooks::getMe() {
    return std::nullopt;
}

int TWLGameServerHooks::getEdition() {
    return TWLAppConfig::getEdition();
}

std::string TWLGameServerHooks::getCountryCode() {
    return VRKDeviceInfoManager::getInstance()->getCountryCode();
}

bool TWLGameServerHooks::isPurchasePath(const std::string& path) {
    // Exact comparison: only the platform store's path counts.
    return path == kPlatformStorePurchasePath;
}

// Nothing is ever pending here, so there is no transaction to end.
void TWLGameServerHooks::finishPendingPurchase(VRKHttpRequest*) {}

void TWLGameServerHooks::onPurchaseRequestFailed(VRKHttpRequest*) {}

void TWLGameServerHooks::showConnectionFailPopup() {
    engine::GELog("the game server could not be reached; every pending request was cancelled");
}

int TWLGameServerHooks::getFinalScore() {
    return 0;
}

bool TWLGameServerHooks::isScreenManagerLocked() {
    return false;
}

void TWLGameServerHooks::pushTarget(int screenId) {
    engine::GELog("no screen manager: screen %d is not shown", screenId);
}

void TWLGameServerHooks::runTargets(bool) {}

void TWLGameServerHooks::clearTargets() {}

bool TWLGameServerHooks::isRunInProgress() {
    return false;
}

bool TWLGameServerHooks::isRunPaused() {
    return false;
}

void TWLGameServerHooks::pauseRun() {}

void TWLGameServerHooks::stopRun() {}

bool TWLGameServerHooks::isMigrationCheckWaiting() {
    return false;
}

void TWLGameServerHooks::onMigrationState(int) {}

void TWLGameServerHooks::setNoticePopup(int screenId, const TWLNoticePopupContent& content) {
    // Setting a screen again replaces its earlier content.
    m_noticePopups[screenId] = content;
}

TWLNoticePopupContent TWLGameServerHooks::getNoticePopup(int screenId) {
    const auto found = m_noticePopups.find(screenId);
    // A screen never set gives a default content: empty texts and updateNotice false.
    return found != m_noticePopups.end() ? found->second : TWLNoticePopupContent();
}

}  // namespace VRKLibrary
