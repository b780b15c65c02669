#include "game/screens/ConnectionFailPopupEventTarget.h"

#include "engine/render/GELabelTTF.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/net/ConnectionFailPopup.h"
#include "game/run/GameEventTarget.h"
#include "game/screens/TWLOfflineDataConnect.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;

namespace VRKLibrary {

void ConnectionFailPopupEventTarget::show() {
    showConnectionFailPopup();
}

void ConnectionFailPopupEventTarget::buildUI() {
    TWLShopPurchaseDoneEventTarget::buildUI();
    if (m_pTitleLabelTTF != nullptr) {
        m_pTitleLabelTTF->setString(kTitleText);
    }
    if (m_pDescriptionLabelTTF != nullptr) {
        m_pDescriptionLabelTTF->setString(kDescriptionText);
    }
    // Nothing else comes or goes while the popup is up.
    TWLEventTargetManager::getInstance()->lock();
    // The run screen's own pause popup is skipped because the manager is locked.
    GameEventTarget* run = GameEventTarget::shared();
    if (run != nullptr && run->isRunning() && !run->isPaused()) {
        run->pause();
        run->stopRun();
    }
}

SceneBindingTable ConnectionFailPopupEventTarget::bindings() {
    return TWLShopPurchaseDoneEventTarget::bindings()
        .menuItem("actionCloseButtonDidClick:", &ConnectionFailPopupEventTarget::actionDismissDidClick)
        .menuItem("actionOKButtonDidClick:", &ConnectionFailPopupEventTarget::actionDismissDidClick);
}

void ConnectionFailPopupEventTarget::actionDismissDidClick(GEObject*) {
    // One dismissal per showing: a second press must not unlock someone else's lock.
    if (isClosing()) {
        return;
    }
    playButtonSound();
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    screens->unlock();
    closeOnce();
    if (!screens->isLocked()) {
        screens->clearTargets();
    }
    screens->runTargets(true);
    startOfflineMode();
}

}  // namespace VRKLibrary
