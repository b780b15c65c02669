#include "game/devscreens/T_BoostShopEventTarget.h"

#include <algorithm>

#include "engine/core/GEDirector.h"
#include "game/screens/HNLBoostShopInfoNode.h"
#include "game/screens/HNLBoostShopNode.h"

namespace VRKLibrary {

void T_BoostShopEventTarget::buildUI() {
    BlankET::buildUI();
    // Side by side neither panel hides the other (or the slot panel's close
    // button); they are wider together than a 480-point view.
    engine::GENode* shop = engine::GENode::create();
    auto* slots = new HNLBoostShopNode();
    shop->addChild(slots);
    slots->release();
    auto* info = new HNLBoostShopInfoNode();
    info->setPosition(engine::GEPoint(slots->getContentSize().width, kInfoPanelY));
    shop->addChild(info);
    info->release();
    const engine::GESize both(slots->getContentSize().width + info->getContentSize().width,
                              std::max(slots->getContentSize().height, kInfoPanelY + info->getContentSize().height));
    shop->setContentSize(both);
    const engine::GESize view = engine::GEDirector::sharedDirector()->getWinSize();
    const float scale = std::min({1.0f, (view.width - 2.0f * kViewMargin) / both.width,
                                  (view.height - 2.0f * kViewMargin) / both.height});
    shop->setScale(scale);
    shop->setPosition(engine::GEPoint((view.width - both.width * scale) / 2.0f,
                                      (view.height - both.height * scale) / 2.0f));
    getLayer(1)->addChild(shop);
}

void T_BoostShopEventTarget::releaseUI() {
    // The panels go with the layers and leave the relay as they are destroyed.
    releaseAllObjects();
    BlankET::releaseUI();
}

}  // namespace VRKLibrary
