/*
 * Builds the developer messenger main screen from a scene file, binding two guide nodes and the
 * logout and unregister buttons. It fills the guides with user-info and friends-info nodes, and it
 * receives messenger callbacks only between buildUI and releaseUI. A successful logout or
 * unregister result moves to the login test screen. The back key moves to the resource fork.
 */
#include "game/devscreens/T_MessengerMainEventTarget.h"

#include "game/account/MessengerPlatform.h"
#include "game/devscreens/MessengerFriendsInfoNode.h"
#include "game/devscreens/MessengerUserInfoNode.h"
#include "game/devscreens/T_MessengerLoginEventTarget.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"

namespace VRKLibrary {

T_MessengerMainEventTarget::~T_MessengerMainEventTarget() {
    // Drops the references that the retained members may still hold when the screen goes away
    // without a releaseUI.
    bindings().releaseMembers();
}

void T_MessengerMainEventTarget::buildUI() {
    setKeypadEnabled(true);
    messengerAddDelegate(this);
    // Drops any reference left from an earlier visit before the load binds the members again.
    bindings().releaseMembers();
    loadLayout();
    // Either guide stays null when the scene file lacks it, and then that info node is not added.
    if (m_pGuideUserInfo != nullptr) {
        m_pGuideUserInfo->addChild(MessengerUserInfoNode::create());
    }
    if (m_pGuideFriendsInfo != nullptr) {
        m_pGuideFriendsInfo->addChild(MessengerFriendsInfoNode::create());
    }
}

void T_MessengerMainEventTarget::loadLayout() {
    // The quoted text is what the loader reports as the outcome when the file cannot be loaded.
    SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the screen stays empty");
}

void T_MessengerMainEventTarget::releaseUI() {
    setKeypadEnabled(false);
    messengerRemoveDelegate(this);
    bindings().releaseMembers();
    releaseAllObjects();
}

SceneBindingTable T_MessengerMainEventTarget::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pGuideUserInfo", m_pGuideUserInfo)
        .retainedMember("m_pGuideFriendsInfo", m_pGuideFriendsInfo)
        .control("actionLogout", &T_MessengerMainEventTarget::actionLogout)
        .control("actionUnregister", &T_MessengerMainEventTarget::actionUnregister);
}

void T_MessengerMainEventTarget::actionLogout(engine::GEObject*, unsigned int) {
    messengerLogout();
}

void T_MessengerMainEventTarget::actionUnregister(engine::GEObject*, unsigned int) {
    messengerUnregister();
}

void T_MessengerMainEventTarget::onLogoutResult(int result) {
    // A failed result leaves this screen up, so the user can try again.
    if (result == kResultSuccess) {
        TWLEventTargetManager::getInstance()->showAlone(ScreenId::kMessengerLoginTest);
    }
}

void T_MessengerMainEventTarget::onUnregisterResult(int result) {
    if (result == kResultSuccess) {
        TWLEventTargetManager::getInstance()->showAlone(ScreenId::kMessengerLoginTest);
    }
}

void T_MessengerMainEventTarget::backKeyPressed() {
    TWLEventTargetManager::getInstance()->showAlone(ScreenId::kResourceFork);
}

}  // namespace VRKLibrary
