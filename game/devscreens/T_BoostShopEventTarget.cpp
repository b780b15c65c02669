#include "game/devscreens/T_BoostShopEventTarget.h"

#include "game/screens/HNLBoostShopInfoNode.h"
#include "game/screens/HNLBoostShopNode.h"

namespace VRKLibrary {

void T_BoostShopEventTarget::buildUI() {
    BlankET::buildUI();
    engine::GENode* layer = getLayer(1);
    auto* slots = new HNLBoostShopNode();
    layer->addChild(slots);
    slots->release();
    auto* info = new HNLBoostShopInfoNode();
    info->setPosition(engine::GEPoint(kInfoPanelX, kInfoPanelY));
    layer->addChild(info);
    info->release();
}

void T_BoostShopEventTarget::releaseUI() {
    // The panels go with the layers and leave the relay as they are destroyed.
    releaseAllObjects();
    BlankET::releaseUI();
}

}  // namespace VRKLibrary
