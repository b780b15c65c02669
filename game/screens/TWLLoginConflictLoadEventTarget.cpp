#include "game/screens/TWLLoginConflictLoadEventTarget.h"

#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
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
    engine::releaseRetained(m_pBGNode);
    engine::releaseRetained(m_pRemainUserNameLabelTTF);
    engine::releaseRetained(m_pRemainUserDescriptionLabelTTF);
    engine::releaseRetained(m_pRemainGuidePhoto);
    engine::releaseRetained(m_pDeletedUserNameLabelTTF);
    engine::releaseRetained(m_pDeletedUserDescriptionLabelTTF);
    engine::releaseRetained(m_pDeletedGuidePhoto);
    engine::releaseRetained(m_pCancelButton);
    engine::releaseRetained(m_pOKButton);
}

void TWLLoginConflictLoadEventTarget::releaseUI() {
    releaseMembersHeld();
    releaseAllObjects();
    root = nullptr;
}

bool TWLLoginConflictLoadEventTarget::assignMemberVariable(GEObject* target, GEString* memberName,
                                                           engine::GENode* node) {
    if (memberName == nullptr) {
        return false;
    }
    const std::string& name = memberName->getString();
    if (filterFrameCorner(name, node)) {
        return true;
    }
    if (target != this) {
        return false;
    }
    auto* label = dynamic_cast<engine::GELabelTTF*>(node);
    auto* button = dynamic_cast<engine::GEMenuItemImage*>(node);
    if (name == "m_pBGNode") {
        engine::assignRetained(m_pBGNode, node);
    } else if (name == "m_pRemainUserNameLabelTTF") {
        engine::assignRetained(m_pRemainUserNameLabelTTF, label);
    } else if (name == "m_pRemainUserDescriptionLabelTTF") {
        engine::assignRetained(m_pRemainUserDescriptionLabelTTF, label);
    } else if (name == "m_pRemainGuidePhoto") {
        engine::assignRetained(m_pRemainGuidePhoto, node);
    } else if (name == "m_pDeletedUserNameLabelTTF") {
        engine::assignRetained(m_pDeletedUserNameLabelTTF, label);
    } else if (name == "m_pDeletedUserDescriptionLabelTTF") {
        engine::assignRetained(m_pDeletedUserDescriptionLabelTTF, label);
    } else if (name == "m_pDeletedGuidePhoto") {
        engine::assignRetained(m_pDeletedGuidePhoto, node);
    } else if (name == "m_pCancelButton") {
        engine::assignRetained(m_pCancelButton, button);
    } else if (name == "m_pOKButton") {
        engine::assignRetained(m_pOKButton, button);
    } else {
        return false;
    }
    return true;
}

engine::SEL_MenuHandler TWLLoginConflictLoadEventTarget::resolveMenuItemSelector(GEObject* target,
                                                                                 GEString* selectorName) {
    if (target != this || selectorName == nullptr) {
        return nullptr;
    }
    const std::string& name = selectorName->getString();
    if (name == "actionCancelButtonDidClick:") {
        return engine::menu_selector(&TWLLoginConflictLoadEventTarget::actionCancelButtonDidClick);
    }
    if (name == "actionOKButtonDidClick:") {
        return engine::menu_selector(&TWLLoginConflictLoadEventTarget::actionOKButtonDidClick);
    }
    return nullptr;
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
