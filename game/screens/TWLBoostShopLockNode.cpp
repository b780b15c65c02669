/*
 * Builds the boost lock. The constructor reads the scene file at once, binding the label through
 * bindings(), writes "Lv." and the level into it (level 5 gives "Lv.5") and sets the side. The
 * destructor lets the label go before it removes the children.
 */
#include "game/screens/TWLBoostShopLockNode.h"
#include "game/foundation/SceneBindingTable.h"

#include <string>

#include "engine/render/GELabelTTF.h"
#include "game/foundation/SceneLayout.h"

namespace VRKLibrary {

TWLBoostShopLockNode::TWLBoostShopLockNode(int level) : m_requiredLevel(level) {
    loadLayout();
    if (m_pMaskDescriptonLabelTTF != nullptr) {
        m_pMaskDescriptonLabelTTF->setString(("Lv." + std::to_string(level)).c_str());
    }
    setContentSize(engine::GESize(kSide, kSide));
}

TWLBoostShopLockNode::~TWLBoostShopLockNode() {
    bindings().releaseMembers();
    removeAllChildren(true);
}

void TWLBoostShopLockNode::loadLayout() {
    root = SceneLayout::load(kLayoutFile, this, this, "the lock stays empty").root();
}

SceneBindingTable TWLBoostShopLockNode::bindings() {
    return SceneBindingTable(this).retainedMember("m_pMaskDescriptonLabelTTF", m_pMaskDescriptonLabelTTF);
}

}  // namespace VRKLibrary
