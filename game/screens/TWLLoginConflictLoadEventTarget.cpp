#include "game/screens/TWLLoginConflictLoadEventTarget.h"

#include "engine/core/GEString.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/screens/TWLLoginConflictEventTarget.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

TWLLoginConflictLoadEventTarget::TWLLoginConflictLoadEventTarget() = default;

TWLLoginConflictLoadEventTarget::~TWLLoginConflictLoadEventTarget() {
    releaseMembersHeld();
}

void TWLLoginConflictLoadEventTarget::buildUI() {
    addDimLayer(this, kDimOpacity);
    releaseMembersHeld();
    root = nullptr;
    confirmed = false;
    loadLayout();
    if (m_pBGNode != nullptr) {
        m_pBGNode->setIgnoreAnchorPointForPosition(true);
    }
    TWLLoginConflictEventTarget::showUser(deletedUser, m_pDeletedUserNameLabelTTF, m_pDeletedUserDescriptionLabelTTF,
                                          m_pDeletedGuidePhoto);
    TWLLoginConflictEventTarget::showUser(remainUser, m_pRemainUserNameLabelTTF, m_pRemainUserDescriptionLabelTTF,
                                          m_pRemainGuidePhoto);
}

void TWLLoginConflictLoadEventTarget::loadLayout() {
    root = loadScreenLayout(kLayoutFile, this);
}

void TWLLoginConflictLoadEventTarget::releaseMembersHeld() {
    bindings().releaseMembers();
}

void TWLLoginConflictLoadEventTarget::releaseUI() {
    releaseMembersHeld();
    releaseAllObjects();
    root = nullptr;
}

bool TWLLoginConflictLoadEventTarget::assignMemberVariable(GEObject* target, GEString* memberName,
                                                           engine::GENode* node) {
    // The frame's corners belong to whichever popup loads them.
    if (memberName != nullptr && filterFrameCorner(memberName->getString(), node)) {
        return true;
    }
    return bindings().assignMemberVariable(target, memberName, node);
}

SceneBindingTable TWLLoginConflictLoadEventTarget::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pBGNode", m_pBGNode)
        .retainedMember("m_pRemainUserNameLabelTTF", m_pRemainUserNameLabelTTF)
        .retainedMember("m_pRemainUserDescriptionLabelTTF", m_pRemainUserDescriptionLabelTTF)
        .retainedMember("m_pRemainGuidePhoto", m_pRemainGuidePhoto)
        .retainedMember("m_pDeletedUserNameLabelTTF", m_pDeletedUserNameLabelTTF)
        .retainedMember("m_pDeletedUserDescriptionLabelTTF", m_pDeletedUserDescriptionLabelTTF)
        .retainedMember("m_pDeletedGuidePhoto", m_pDeletedGuidePhoto)
        .retainedMember("m_pCancelButton", m_pCancelButton)
        .retainedMember("m_pOKButton", m_pOKButton)
        .menuItem("actionCancelButtonDidClick:", &TWLLoginConflictLoadEventTarget::actionCancelButtonDidClick)
        .menuItem("actionOKButtonDidClick:", &TWLLoginConflictLoadEventTarget::actionOKButtonDidClick);
}

engine::SEL_MenuHandler TWLLoginConflictLoadEventTarget::resolveMenuItemSelector(engine::GEObject* target,
                                                                                 engine::GEString* selectorName) {
    return bindings().resolveMenuItemSelector(target, selectorName);
}

void TWLLoginConflictLoadEventTarget::answer(bool value) {
    playButtonSound();
    confirmed = value;
    TWLEventTargetManager::getInstance()->popTarget(this);
}

void TWLLoginConflictLoadEventTarget::actionCancelButtonDidClick(GEObject*) {
    answer(false);
}

void TWLLoginConflictLoadEventTarget::actionOKButtonDidClick(GEObject*) {
    answer(true);
}

}  // namespace VRKLibrary
