#include "game/screens/LobbyEventTarget.h"

#include "engine/core/GEDirector.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/run/TWLSimpleRestoreManager.h"
#include "game/shop/TWLShopInAppItemManager.h"

namespace VRKLibrary {

namespace {

constexpr engine::Color4B kPanelColour{43, 34, 51, 255};
constexpr float kTitleSize = 28.0f;

}  // namespace

void LobbyEventTarget::buildUI() {
    m_restoreChecked = false;
    engine::GENode* layer = getLayer(kWorldLayer);
    if (layer == nullptr) {
        return;
    }
    const engine::GESize size = engine::GEDirector::sharedDirector()->getWinSize();
    if (engine::GELayerColor* panel = engine::GELayerColor::create(kPanelColour, size.width, size.height)) {
        layer->addChild(panel);
    }
    if (engine::GELabelTTF* title = engine::GELabelTTF::create(kTitle, "DejaVu Sans", kTitleSize)) {
        title->setPosition(engine::GEPoint(size.width / 2.0f, size.height / 2.0f));
        layer->addChild(title);
    }
}

void LobbyEventTarget::releaseUI() {
    BlankET::releaseUI();
    releaseAllObjects();
}

void LobbyEventTarget::onFixedUpdate(float) {
    if (m_restoreChecked) {
        return;
    }
    m_restoreChecked = true;
    // Paid store purchases the server never confirmed go to it again.
    TWLShopInAppItemManager* purchases = TWLShopInAppItemManager::getInstance();
    if (purchases->hasIncompletePurchase()) {
        purchases->resendPendingPurchase();
    }
    if (!TWLSimpleRestoreManager::getInstance()->checkPendingRestore()) {
        return;
    }
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    if (!screens->isLocked()) {
        screens->pushTarget(kRestoreConfirmId);
    }
    screens->runTargets(false);
}

}  // namespace VRKLibrary
