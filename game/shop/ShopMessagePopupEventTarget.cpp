/*
 * Shares the build and teardown of shop message popups. buildUI lets the last showing's bound
 * nodes go, reads the scene file (through loadLayout) over a fresh dim layer, fills in the stored
 * texts and calls showContent last. bindings supplies the frame part of the table; each subclass
 * extends it.
 */
#include "game/shop/ShopMessagePopupEventTarget.h"

#include "engine/core/GENode.h"
#include "engine/core/GERetained.h"
#include "engine/render/GELabelTTF.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/shop/ShopPopupSupport.h"

namespace VRKLibrary {

ShopMessagePopupEventTarget::ShopMessagePopupEventTarget(const char* layoutFile) : m_layoutFile(layoutFile) {}

ShopMessagePopupEventTarget::~ShopMessagePopupEventTarget() {
    // Called qualified because the subclass parts are already destroyed; only the frame table is
    // released here. The two labels are not in that table, so they are released one by one.
    ShopMessagePopupEventTarget::bindings().releaseMembers();
    engine::releaseRetained(m_pTitleLabelTTF);
    engine::releaseRetained(m_pDescriptionLabelTTF);
}

void ShopMessagePopupEventTarget::buildUI() {
    beginShowing();
    // Added before the layout so that it lies under the popup's nodes.
    addDimLayer(this, kDimOpacity);
    // Goes through the virtual table, so the previous showing's references are given up before the
    // new file binds the members again.
    releaseBoundMembers();
    root = nullptr;
    loadLayout();
    if (m_pBGNode != nullptr) {
        m_pBGNode->setIgnoreAnchorPointForPosition(true);
    }
    if (m_pTitleLabelTTF != nullptr) {
        m_pTitleLabelTTF->setString(m_title.c_str());
    }
    if (m_pDescriptionLabelTTF != nullptr) {
        m_pDescriptionLabelTTF->setString(m_description.c_str());
    }
    showContent();
}

void ShopMessagePopupEventTarget::loadLayout() {
    // When the file cannot be read, root comes back from a layout that logs the given reason.
    root = SceneLayout::load(m_layoutFile, this, getLayer(kWorldLayer), "the popup stays empty").root();
}

void ShopMessagePopupEventTarget::releaseUI() {
    releaseBoundMembers();
    root = nullptr;
    releaseAllObjects();
}

void ShopMessagePopupEventTarget::releaseBoundMembers() {
    bindings().releaseMembers();
}

SceneBindingTable ShopMessagePopupEventTarget::bindings() {
    // The corner sprites are only prepared with nearest filtering. m_pBGNode is retained, so it
    // needs releaseBoundMembers.
    return SceneBindingTable(this)
        .preparedNodes(kFrameCornerMembers, useNearestTexels)
        .retainedMember("m_pBGNode", m_pBGNode);
}

void ShopMessagePopupEventTarget::setTitle(const char* text) {
    // A null text is stored as empty, so a later setString never sees null.
    m_title = text != nullptr ? text : "";
}

void ShopMessagePopupEventTarget::setDescription(const char* text) {
    m_description = text != nullptr ? text : "";
}

}  // namespace VRKLibrary
