/*
 * The base of both editions' loading screens. A visit runs in a fixed order: the first fixed step
 * starts the edition's connect. Once the edition sets m_connectFinished, the next fixed step loads
 * every data table and replaces the screen stack with the lobby. clearVisit resets the three flags
 * and releases the bound members, so the next visit starts the connect again. Popups closing over
 * the screen send notices to the edition and make a connection failure load the tables.
 */
#include "game/screens/LoadingTitleScreen.h"

#include "engine/render/GELabelTTF.h"
#include "game/account/loadAllDataManagers.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"

namespace VRKLibrary {

LoadingTitleScreen::LoadingTitleScreen() : SceneBoundNode(1.0f / 60.0f) {}

LoadingTitleScreen::~LoadingTitleScreen() {
    bindings().releaseMembers();
}

void LoadingTitleScreen::clearVisit() {
    bindings().releaseMembers();
    // With the flags cleared, the next visit's first fixed step starts a new connect.
    m_connectStarted = false;
    m_connectFinished = false;
    m_dataLoaded = false;
}

void LoadingTitleScreen::releaseUI() {
    releaseAllObjects();
    // clearVisit runs after the objects are released; the editions override it to delete their
    // connect.
    clearVisit();
}

void LoadingTitleScreen::onFixedUpdate(float) {
    // The flag is set only after the call, so startLoadingConnect runs once per visit.
    if (!m_connectStarted) {
        startLoadingConnect();
        m_connectStarted = true;
    }
    // Nothing happens until the connect has a result; m_dataLoaded keeps the tables and the lobby
    // to once per visit.
    if (!m_connectFinished || m_dataLoaded) {
        return;
    }
    loadAllDataManagers();
    m_dataLoaded = true;
    goToLobby();
}

void LoadingTitleScreen::onTargetPopped(VRKEventTarget* popped) {
    if (popped == nullptr) {
        return;
    }
    switch (popped->targetId) {
        case ScreenId::kUpdateNotice:
        case ScreenId::kMaintenanceNotice:
            onNoticeClosed();
            break;
        case ScreenId::kConnectionFail:
            // A connection failure only loads the tables here; the popup itself goes on to offline
            // play.
            loadAllDataManagers();
            break;
        default:
            break;
    }
}

void LoadingTitleScreen::goToLobby() {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // Each does nothing while the manager is locked.
    screens->clearTargets();
    screens->pushTarget(ScreenId::kLobby);
    screens->runTargets(true);
}

void LoadingTitleScreen::setStatusText(const char* text) {
    if (m_statusLabel != nullptr) {
        m_statusLabel->setString(text);
    }
}

SceneBindingTable LoadingTitleScreen::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pLoadingStatusLabel", m_statusLabel)
        .retainedMember("m_pGuideLoading", m_guideNode);
}

}  // namespace VRKLibrary
