/*
 * Runs the offline-play login prompt. buildUI resets the answer and the login flag, loads the
 * scene file and starts showing the popup. Login holds the network-wait overlay and starts a
 * TWLLoadingDataConnect, whose steps come back through onLoadingStep. The done and failed steps
 * release the wait and close the popup. The close runs closeOnce, and onClosed then releases the
 * overlay, suspends the lobby's input when the answer is logged-in, and pops the popup. m_result
 * carries the answer out to whoever reads getResult afterwards.
 */
#include "game/screens/OfflinePlayConfirmEventTarget.h"

#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/net/TWLNoticeServerManager.h"
#include "game/screens/LobbyEventTarget.h"
#include "game/screens/TWLLoadingDataConnect.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;

namespace VRKLibrary {

OfflinePlayConfirmEventTarget::OfflinePlayConfirmEventTarget() = default;

OfflinePlayConfirmEventTarget::~OfflinePlayConfirmEventTarget() {
    bindings().releaseMembers();
}

void OfflinePlayConfirmEventTarget::buildUI() {
    addDimLayer(this, kDimOpacity);
    // The answer is set back to none, so a popup shown again does not report the answer of its
    // last showing.
    m_result = kResultNone;
    // References bound during an earlier showing are dropped before loadLayout binds m_pBGNode
    // again, so one node is never held twice.
    bindings().releaseMembers();
    // A flow of an earlier showing goes with its releaseUI; none is left here.
    m_loginStarted = false;
    root = nullptr;
    loadLayout();
    if (m_pBGNode != nullptr) {
        m_pBGNode->setIgnoreAnchorPointForPosition(true);
    }
    beginShowing(root);
}

void OfflinePlayConfirmEventTarget::loadLayout() {
    root = SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the popup stays empty").root();
}

void OfflinePlayConfirmEventTarget::releaseUI() {
    releaseAllObjects();
    root = nullptr;
    bindings().releaseMembers();
    m_loadingConnect.reset();
}

SceneBindingTable OfflinePlayConfirmEventTarget::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pBGNode", m_pBGNode)
        .menuItem("actionClose", &OfflinePlayConfirmEventTarget::actionClose)
        .menuItem("actionLogin", &OfflinePlayConfirmEventTarget::actionLogin)
        .menuItem("actionNoThanksButtonClick:", &OfflinePlayConfirmEventTarget::actionNoThanksButtonClick);
}

void OfflinePlayConfirmEventTarget::close() {
    // onClosed runs once the closing animation ends.
    closeOnce(root, engine::callfunc_selector(&OfflinePlayConfirmEventTarget::onClosed));
}

void OfflinePlayConfirmEventTarget::releaseNetworkWait() {
    TWLEventTargetManager::getInstance()->networkWait().release(this);
}

void OfflinePlayConfirmEventTarget::onClosed() {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // The wait is released here as well as in onLoadingStep, so every way out of the popup lets go
    // of this popup's hold.
    releaseNetworkWait();
    if (m_result == kResultLoggedIn) {
        // The lobby stays behind this popup's input block until the next scene.
        if (auto* lobby = screens->getTargetAs<LobbyEventTarget>(ScreenId::kLobby)) {
            screens->suspendInputOf(lobby);
        }
    }
    // The popup pops last, after the lobby's input has been suspended.
    popSelf();
}

void OfflinePlayConfirmEventTarget::actionClose(GEObject*) {
    // Without this guard, a press during the closing animation would overwrite the answer with
    // declined, even when the flow had just set logged-in.
    if (isClosing()) {
        return;
    }
    playButtonSound();
    m_result = kResultDeclined;
    close();
}

void OfflinePlayConfirmEventTarget::actionNoThanksButtonClick(GEObject* sender) {
    actionClose(sender);
}

void OfflinePlayConfirmEventTarget::actionLogin(GEObject*) {
    // A second press in the same showing would start a second flow; buildUI clears the flag for
    // the next showing.
    if (m_loginStarted || isClosing()) {
        return;
    }
    m_loginStarted = true;
    playButtonSound();
    // The hold comes before the flow starts, so the overlay covers the flow from its first
    // request.
    TWLEventTargetManager::getInstance()->networkWait().hold(this);
    // The old connect is destroyed before the new one is built, so two never exist at once.
    m_loadingConnect.reset();
    m_loadingConnect = std::make_unique<TWLLoadingDataConnect>();
    m_loadingConnect->start(this, false);
}

void OfflinePlayConfirmEventTarget::onLoadingStep(int number) {
    switch (number) {
        case TWLLoadingDataConnect::kResultServerState:
            // The popup stays open and m_loginStarted stays set, so Login cannot start another
            // flow during this showing.
            releaseNetworkWait();
            TWLNoticeServerManager::getInstance()->showServerState();
            break;
        case TWLLoadingDataConnect::kResultDone:
            releaseNetworkWait();
            m_result = kResultLoggedIn;
            close();
            break;
        case TWLLoadingDataConnect::kResultFailed:
            // The answer is left untouched, so onClosed does not suspend the lobby.
            releaseNetworkWait();
            close();
            break;
        default:
            break;
    }
}

}  // namespace VRKLibrary
