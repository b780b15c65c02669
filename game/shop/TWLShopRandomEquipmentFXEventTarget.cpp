/*
 * Plays the full-screen draw effect, then hands over to the result popup. buildUI dims the screen,
 * loads the charm or runner ball layout according to isCharm, and plays "Start". A lifted touch
 * hides the tab label and plays "stop". When the animation manager reports that "stop" has
 * finished, the effect pops itself and shows the confirm popup with result 0. This object is the
 * manager's delegate, so the delegate is cleared before the manager is released.
 */
#include "game/shop/TWLShopRandomEquipmentFXEventTarget.h"

#include <cstring>
#include <string>

#include "engine/core/GERetained.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "engine/render/GESprite.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/shop/ShopPopupSupport.h"
#include "game/shop/TWLShopRandomEquipmentConfirmEventTarget.h"

namespace VRKLibrary {

TWLShopRandomEquipmentFXEventTarget::TWLShopRandomEquipmentFXEventTarget() {
    // Touch must be enabled so that lifting a finger can end the effect.
    setTouchEnabled(true);
}

TWLShopRandomEquipmentFXEventTarget::~TWLShopRandomEquipmentFXEventTarget() {
    bindings().releaseMembers();
    // Clears the delegate so the manager has no pointer to a destroyed target.
    if (animationManager != nullptr) {
        animationManager->setDelegate(nullptr);
    }
    engine::releaseRetained(animationManager);
}

// Always true, so no touch reaches the shop beneath the effect.
bool TWLShopRandomEquipmentFXEventTarget::blocksInputBelow() {
    return true;
}

void TWLShopRandomEquipmentFXEventTarget::buildUI() {
    addDimLayer(this, kDimOpacity);
    // Drops the previous root, animations and bound members before loading, so a second build does
    // not keep the old layout's references.
    root = nullptr;
    engine::releaseRetained(animationManager);
    bindings().releaseMembers();
    loadLayout();
    if (animationManager != nullptr) {
        animationManager->playSequence("Start");
    }
}

void TWLShopRandomEquipmentFXEventTarget::loadLayout() {
    // Any non-zero isCharm picks the charm file; 0 picks the runner ball file.
    const char* file = isCharm != 0 ? kCharmFile : kWendlerFile;
    const SceneLayout layout = SceneLayout::load(file, this, getLayer(kWorldLayer), "the draw shows no effect");
    root = layout.root();
    // Without a root no animation manager is kept, so buildUI plays nothing.
    if (root == nullptr) {
        return;
    }
    engine::assignRetained(animationManager, layout.timelines());
    if (animationManager != nullptr) {
        animationManager->setDelegate(this);
    }
}

void TWLShopRandomEquipmentFXEventTarget::releaseUI() {
    bindings().releaseMembers();
    if (animationManager != nullptr) {
        animationManager->setDelegate(nullptr);
    }
    engine::releaseRetained(animationManager);
    root = nullptr;
    releaseAllObjects();
}

SceneBindingTable TWLShopRandomEquipmentFXEventTarget::bindings() {
    return SceneBindingTable(this).retainedMember("m_pTabLabel", m_pTabLabel);
}

// Touches do nothing until they end.
void TWLShopRandomEquipmentFXEventTarget::touchesBegan(engine::GESet*, void*) {}

void TWLShopRandomEquipmentFXEventTarget::touchesMoved(engine::GESet*, void*) {}

// Each lifted touch plays "stop" again; only the finish of "stop" moves on.
void TWLShopRandomEquipmentFXEventTarget::touchesEnded(engine::GESet*, void*) {
    if (m_pTabLabel != nullptr) {
        m_pTabLabel->setVisible(false);
    }
    if (animationManager != nullptr) {
        animationManager->playSequence("stop");
    }
}

void TWLShopRandomEquipmentFXEventTarget::onSequenceFinished(const char* name) {
    // Only "stop" moves on. When "Start" or any other sequence finishes, the effect stays shown
    // until a touch.
    if (name == nullptr || std::strcmp(name, "stop") != 0) {
        return;
    }
    TWLEventTargetManager* manager = TWLEventTargetManager::getInstance();
    // The effect is popped before the result popup is shown, so the result takes its place.
    manager->popTarget(this);
    auto* result =
        manager->getTargetAs<TWLShopRandomEquipmentConfirmEventTarget>(ScreenId::kRandomEquipmentConfirm);
    // If the confirm screen is not registered, the effect is still popped and nothing is shown in
    // its place.
    if (result == nullptr) {
        return;
    }
    result->setResult(0);
    TWLEventTargetManager::getInstance()->showOver(ScreenId::kRandomEquipmentConfirm);
}

}  // namespace VRKLibrary
