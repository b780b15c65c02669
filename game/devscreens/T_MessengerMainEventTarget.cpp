#include "game/devscreens/T_MessengerMainEventTarget.h"

#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "game/account/MessengerPlatform.h"
#include "game/devscreens/MessengerFriendsInfoNode.h"
#include "game/devscreens/MessengerUserInfoNode.h"
#include "game/devscreens/T_MessengerLoginEventTarget.h"
#include "game/foundation/ScreenId.h"
#include "game/shop/ShopPopupSupport.h"

namespace VRKLibrary {

T_MessengerMainEventTarget::~T_MessengerMainEventTarget() {
    engine::releaseRetained(m_pGuideUserInfo);
    engine::releaseRetained(m_pGuideFriendsInfo);
}

void T_MessengerMainEventTarget::buildUI() {
    setKeypadEnabled(true);
    messengerAddDelegate(this);
    engine::releaseRetained(m_pGuideUserInfo);
    engine::releaseRetained(m_pGuideFriendsInfo);
    loadLayout();
    if (m_pGuideUserInfo != nullptr) {
        m_pGuideUserInfo->addChild(MessengerUserInfoNode::create());
    }
    if (m_pGuideFriendsInfo != nullptr) {
        m_pGuideFriendsInfo->addChild(MessengerFriendsInfoNode::create());
    }
}

void T_MessengerMainEventTarget::loadLayout() {
    loadScreenLayout(kLayoutFile, this);
}

void T_MessengerMainEventTarget::releaseUI() {
    setKeypadEnabled(false);
    messengerRemoveDelegate(this);
    engine::releaseRetained(m_pGuideUserInfo);
    engine::releaseRetained(m_pGuideFriendsInfo);
    releaseAllObjects();
}

bool T_MessengerMainEventTarget::assignMemberVariable(engine::GEObject* target, engine::GEString* memberName,
                                                      engine::GENode* node) {
    if (target != this || memberName == nullptr) {
        return false;
    }
    const std::string& name = memberName->getString();
    if (name == "m_pGuideUserInfo") {
        engine::assignRetained(m_pGuideUserInfo, node);
        return true;
    }
    if (name == "m_pGuideFriendsInfo") {
        engine::assignRetained(m_pGuideFriendsInfo, node);
        return true;
    }
    return false;
}

engine::extension::SEL_ControlHandler T_MessengerMainEventTarget::resolveControlSelector(
    engine::GEObject* target, engine::GEString* selectorName) {
    if (target != this || selectorName == nullptr) {
        return nullptr;
    }
    const std::string& name = selectorName->getString();
    if (name == "actionLogout") {
        return static_cast<engine::extension::SEL_ControlHandler>(&T_MessengerMainEventTarget::actionLogout);
    }
    if (name == "actionUnregister") {
        return static_cast<engine::extension::SEL_ControlHandler>(&T_MessengerMainEventTarget::actionUnregister);
    }
    return nullptr;
}

void T_MessengerMainEventTarget::actionLogout(engine::GEObject*, unsigned int) {
    messengerLogout();
}

void T_MessengerMainEventTarget::actionUnregister(engine::GEObject*, unsigned int) {
    messengerUnregister();
}

void T_MessengerMainEventTarget::onLogoutResult(int result) {
    if (result == kResultSuccess) {
        T_MessengerLoginEventTarget::showOnly(ScreenId::kMessengerLoginTest);
    }
}

void T_MessengerMainEventTarget::onUnregisterResult(int result) {
    if (result == kResultSuccess) {
        T_MessengerLoginEventTarget::showOnly(ScreenId::kMessengerLoginTest);
    }
}

void T_MessengerMainEventTarget::backKeyPressed() {
    T_MessengerLoginEventTarget::showOnly(ScreenId::kResourceFork);
}

}  // namespace VRKLibrary
