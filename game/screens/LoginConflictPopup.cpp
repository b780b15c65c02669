#include "game/screens/LoginConflictPopup.h"

#include "engine/core/GEString.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/shop/ShopPopupSupport.h"

namespace VRKLibrary {

LoginConflictPopup::LoginConflictPopup(const char* layoutFile) : m_layoutFile(layoutFile) {}

LoginConflictPopup::~LoginConflictPopup() = default;

void LoginConflictPopup::buildUI() {
    addDimLayer(this, kDimOpacity);
    releaseMembersHeld();
    root = nullptr;
    loadLayout();
    if (m_pBGNode != nullptr) {
        m_pBGNode->setIgnoreAnchorPointForPosition(true);
    }
}

void LoginConflictPopup::loadLayout() {
    root = loadScreenLayout(m_layoutFile, this);
}

void LoginConflictPopup::releaseMembersHeld() {
    bindings().releaseMembers();
}

void LoginConflictPopup::releaseUI() {
    releaseMembersHeld();
    releaseAllObjects();
    root = nullptr;
}

bool LoginConflictPopup::assignMemberVariable(engine::GEObject* target, engine::GEString* memberName,
                                              engine::GENode* node) {
    // The frame's corners belong to whichever popup loads them.
    if (memberName != nullptr && filterFrameCorner(memberName->getString(), node)) {
        return true;
    }
    return bindings().assignMemberVariable(target, memberName, node);
}

engine::SEL_MenuHandler LoginConflictPopup::resolveMenuItemSelector(engine::GEObject* target,
                                                                    engine::GEString* selectorName) {
    return bindings().resolveMenuItemSelector(target, selectorName);
}

}  // namespace VRKLibrary
