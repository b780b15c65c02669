#include "game/devscreens/T_BoostShopEventTarget.h"

#include <algorithm>

#include "engine/core/GEDirector.h"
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
    // Beside the slot panel where the view is wide enough for both, so that
    // neither hides the other (or the slot panel's close button).
    const float room = engine::GEDirector::sharedDirector()->getWinSize().width - info->getContentSize().width;
    const float beside = std::min(slots->getBoundingBox().getMaxX(), room);
    info->setPosition(engine::GEPoint(std::max(kInfoPanelX, beside), kInfoPanelY));
    layer->addChild(info);
    info->release();
}

void T_BoostShopEventTarget::releaseUI() {
    // The panels go with the layers and leave the relay as they are destroyed.
    releaseAllObjects();
    BlankET::releaseUI();
}

}  // namespace VRKLibrary
