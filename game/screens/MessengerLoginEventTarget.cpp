/*
 * Runs the other edition's first screen. buildUI prepares the local player record and a new login
 * data that reports to this screen, then either goes straight to loading when the platform already
 * has a user logged in or loads the login layout. The messenger button starts a login whose result
 * comes back through onSocialLogin: a done login goes to loading, any other result lets the player
 * press again. The guest button loads the data managers once and starts offline mode. goToLoading
 * detaches the login data from this screen and moves it into the loading screen.
 */
#include "game/screens/MessengerLoginEventTarget.h"

#include <utility>

#include "engine/platform/GEMessageBox.h"
#include "game/account/LocalUserRecord.h"
#include "game/account/MessengerPlatform.h"
#include "game/account/VRKMessengerLoginData.h"
#include "game/account/loadAllDataManagers.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/screens/HNLLoadingAppEventTarget.h"
#include "game/screens/TWLOfflineDataConnect.h"

using engine::GEObject;

namespace VRKLibrary {

MessengerLoginEventTarget::MessengerLoginEventTarget() : SceneBoundNode(1.0f / 60.0f) {}

MessengerLoginEventTarget::~MessengerLoginEventTarget() = default;

void MessengerLoginEventTarget::buildUI() {
    // A guest plays offline, as the device's own player: without its first
    // values the lobby would show that player with no name, level or picture.
    initLocalUserRecord();
    // Reset on each showing, so a screen shown again starts with both buttons free.
    m_loginInProgress = false;
    m_guestChosen = false;
    m_loginData = std::make_unique<VRKMessengerLoginData>();
    m_loginData->setOwnAccount(true);
    m_loginData->setListener(this);
    messengerInit(messengerApplicationKey());
    if (messengerIsLoggedIn()) {
        goToLoading();
        return;
    }
    SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the screen stays empty");
}

void MessengerLoginEventTarget::releaseUI() {
    // Null once goToLoading has moved the login data to the loading screen.
    if (m_loginData) {
        m_loginData->setListener(nullptr);
    }
    // The objects' nodes, then everything else in the three layers.
    releaseAllObjects();
}

SceneBindingTable MessengerLoginEventTarget::bindings() {
    return SceneBindingTable(this)
        .menuItem("actionLoginMessenger", &MessengerLoginEventTarget::actionLoginMessenger)
        .menuItem("actionLoginGuest", &MessengerLoginEventTarget::actionLoginGuest);
}

void MessengerLoginEventTarget::actionLoginMessenger(GEObject*) {
    // A press while a login waits is ignored, as is any press after the login data was handed on.
    if (m_loginInProgress || !m_loginData) {
        return;
    }
    if (!messengerIsConnected()) {
        // The login would wait for ever on an answer nobody sends: say why instead.
        engine::GEMessageBox(kNoPlatformMessage, kNoPlatformTitle);
        return;
    }
    m_loginInProgress = true;
    m_loginData->login();
}

void MessengerLoginEventTarget::actionLoginGuest(GEObject*) {
    if (m_guestChosen) {
        return;
    }
    m_guestChosen = true;
    loadAllDataManagers();
    startOfflineMode();
}

void MessengerLoginEventTarget::onSocialLogin(int result) {
    if (result == kLoginDone) {
        goToLoading();
        return;
    }
    // A failed or cancelled login frees the button for another try.
    m_loginInProgress = false;
}

void MessengerLoginEventTarget::goToLoading() {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // Without the loading target the login data stays with this screen.
    if (auto* loading = screens->getTargetAs<HNLLoadingAppEventTarget>(ScreenId::kOtherEditionLoading)) {
        if (m_loginData) {
            // The loading screen owns it from here, so it must not call back into this one.
            m_loginData->setListener(nullptr);
        }
        loading->setLoginData(std::move(m_loginData));
    }
    // While the screens are locked the stack stays as it is, but the targets still run.
    if (!screens->isLocked()) {
        screens->clearTargets();
        screens->pushTarget(ScreenId::kOtherEditionLoading);
    }
    screens->runTargets(true);
}

}  // namespace VRKLibrary
