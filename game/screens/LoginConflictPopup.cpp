/*
 * Gives each login-conflict popup its showing: a dim layer, the popup's scene file loaded into the
 * world layer and its background node bound. Release drops the bound members, then the layer
 * objects.
 */
#include "game/screens/LoginConflictPopup.h"

#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/shop/ShopPopupSupport.h"

namespace VRKLibrary {

LoginConflictPopup::LoginConflictPopup(const char* layoutFile) : m_layoutFile(layoutFile) {}

LoginConflictPopup::~LoginConflictPopup() = default;

void LoginConflictPopup::buildUI() {
    beginShowing();
    addDimLayer(this, kDimOpacity);
    // Members bound in an earlier showing are let go before the fresh layout binds new ones.
    releaseMembersHeld();
    root = nullptr;
    loadLayout();
    // Null when the scene file lacks the node or failed to load.
    if (m_pBGNode != nullptr) {
        m_pBGNode->setIgnoreAnchorPointForPosition(true);
    }
}

void LoginConflictPopup::loadLayout() {
    root = SceneLayout::load(m_layoutFile, this, getLayer(kWorldLayer), "the popup stays empty").root();
}

SceneBindingTable LoginConflictPopup::bindings() {
    return SceneBindingTable(this)
        .preparedNodes(kFrameCornerMembers, useNearestTexels)
        .retainedMember("m_pBGNode", m_pBGNode);
}

void LoginConflictPopup::releaseMembersHeld() {
    bindings().releaseMembers();
}

// Members first, while they are still there to release.
void LoginConflictPopup::releaseUI() {
    releaseMembersHeld();
    releaseAllObjects();
    root = nullptr;
}

}  // namespace VRKLibrary
