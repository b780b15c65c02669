/*
 * Runs the test start-up screen: buildUI loads a scene file whose named members and callbacks are
 * bound through the binding table. The label is set to loading text and both play buttons are
 * disabled. The first fixed step loads every data table and then onLoadingDone enables the
 * buttons. Each button sets the social manager's local mode, opens its next screen alone and
 * disables the buttons again.
 */
#include "game/devscreens/T_LoadingAppEventTarget.h"

#include "engine/extensions/GEControlButton.h"
#include "engine/extensions/GEInvocation.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/loadAllDataManagers.h"
#include "game/devscreens/DevScreenSupport.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/screens/LoadingTitle.h"

namespace VRKLibrary {

// The base takes a step of 1/60, and the screen accepts touches.
T_LoadingAppEventTarget::T_LoadingAppEventTarget() : SceneBoundNode(1.0f / 60.0f) {
    setTouchEnabled(true);
}

T_LoadingAppEventTarget::~T_LoadingAppEventTarget() {
    releaseBoundNodes();
}

// The same binding table that names the retained members for the scene file also lets them go, so
// a member listed there is released here too.
void T_LoadingAppEventTarget::releaseBoundNodes() {
    bindings().releaseMembers();
}

void T_LoadingAppEventTarget::buildUI() {
    m_root = SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer),
                               "the screen shows only what it builds itself").root();
    // Cleared on each build, so the next fixed step loads the tables for this entry.
    m_loadingDone = false;
    setLabelText(m_pGELabelLoadingString, kLoadingText);
    // The buttons stay off until the tables are loaded.
    setButtonsEnabled(false);
}

void T_LoadingAppEventTarget::releaseUI() {
    releaseAllObjects();
    m_root = nullptr;
}

void T_LoadingAppEventTarget::onFixedUpdate(float) {
    if (m_loadingDone) {
        return;
    }
    // Every table once: a table loaded already is not read again.
    loadDataTables(false);
    // The flag is set before onLoadingDone (which sets it too), so later steps return at once.
    m_loadingDone = true;
    onLoadingDone();
}

void T_LoadingAppEventTarget::onLoadingDone() {
    m_loadingDone = true;
    setLabelText(m_pGELabelLoadingString, kDoneText);
    setButtonsEnabled(true);
}

void T_LoadingAppEventTarget::setButtonsEnabled(bool enabled) {
    // A button missing from the scene file stays null and is skipped.
    for (engine::extension::GEControlButton* button : {m_pGEControlOnlinePlayButton, m_pGEControlOfflinePlaynButton}) {
        if (button != nullptr) {
            button->setEnabled(enabled);
        }
    }
}

SceneBindingTable T_LoadingAppEventTarget::bindings() {
    // Each retained member is bound by its name in the scene file, and each control name by the
    // method it calls.
    return SceneBindingTable(this)
        .retainedMember("m_pGELabelLoadingString", m_pGELabelLoadingString)
        .retainedMember("m_pGEControlOnlinePlayButton", m_pGEControlOnlinePlayButton)
        .retainedMember("m_pGEControlOfflinePlaynButton", m_pGEControlOfflinePlaynButton)
        .control("actionOnlinePlayButtonClick", &T_LoadingAppEventTarget::actionOnlinePlayButtonClick)
        .control("actionOfflinePlayButtonClick", &T_LoadingAppEventTarget::actionOfflinePlayButtonClick);
}

void T_LoadingAppEventTarget::actionOnlinePlayButtonClick(engine::GEObject*, engine::extension::GEControlEvent) {
    TWLSocialManager::getInstance()->setLocalMode(false);
    TWLEventTargetManager::getInstance()->showAlone(ScreenId::kTestLobby);
    // Disabling after the switch keeps a second press from opening the screen again.
    setButtonsEnabled(false);
}

void T_LoadingAppEventTarget::actionOfflinePlayButtonClick(engine::GEObject*, engine::extension::GEControlEvent) {
    TWLSocialManager::getInstance()->setLocalMode(true);
    // Offline play also sets the test play mode before the login screen opens.
    TWLMainGamePlayDataManager::getInstance()->setPlayMode(kTestPlayMode);
    TWLEventTargetManager::getInstance()->showAlone(ScreenId::kTestLogin);
    setButtonsEnabled(false);
}

}  // namespace VRKLibrary
