#include "game/screens/TWLBoostShopLockNode.h"
#include "game/foundation/SceneBindingTable.h"

#include <string>

#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELabelTTF.h"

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
    auto* reader = new engine::extension::GEBReader(engine::extension::GENodeLoaderLibrary::getDefaultLibrary(),
                                                    nullptr, nullptr, nullptr);
    reader->autorelease();
    root = reader->loadFile(kLayoutFile, this);
    if (root == nullptr) {
        engine::GELog("boost lock: %s could not be loaded", kLayoutFile);
        return;
    }
    addChild(root);
}

SceneBindingTable TWLBoostShopLockNode::bindings() {
    return SceneBindingTable(this).retainedMember("m_pMaskDescriptonLabelTTF", m_pMaskDescriptonLabelTTF);
}

}  // namespace VRKLibrary
