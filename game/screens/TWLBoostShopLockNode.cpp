#include "game/screens/TWLBoostShopLockNode.h"

#include <string>

#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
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
    engine::releaseRetained(m_pMaskDescriptonLabelTTF);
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

bool TWLBoostShopLockNode::assignMemberVariable(engine::GEObject* target, engine::GEString* memberName,
                                                engine::GENode* node) {
    if (target != this || memberName == nullptr || memberName->getString() != "m_pMaskDescriptonLabelTTF") {
        return false;
    }
    engine::assignRetained(m_pMaskDescriptonLabelTTF, dynamic_cast<engine::GELabelTTF*>(node));
    return true;
}

}  // namespace VRKLibrary
