#include "game/screens/RestoreResultConfirmEventTarget.h"

#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/run/TWLSimpleRestoreManager.h"
#include "game/shop/ShopPopupSupport.h"

namespace VRKLibrary {

RestoreResultConfirmEventTarget::RestoreResultConfirmEventTarget() {
    RestoreResultConfirmEventTarget::initMembers();
}

RestoreResultConfirmEventTarget::~RestoreResultConfirmEventTarget() = default;

void RestoreResultConfirmEventTarget::onFixedUpdate(float) {}

bool RestoreResultConfirmEventTarget::blocksInputBelow() {
    return true;
}

void RestoreResultConfirmEventTarget::initMembers() {
    m_mainRoot = nullptr;
}

void RestoreResultConfirmEventTarget::buildUI() {
    initMembers();
    m_confirmed = false;
    addDimLayer(this, kDimOpacity);
    m_mainRoot = SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the popup stays empty").root();
    TWLSimpleSoundManager::getInstance()->playEffect(kEntrySound, false);
    onLayoutLoaded();
}

void RestoreResultConfirmEventTarget::releaseUI() {
    releaseAllObjects();
    initMembers();
}

void RestoreResultConfirmEventTarget::onLayoutLoaded() {}

SceneBindingTable RestoreResultConfirmEventTarget::bindings() {
    return SceneBindingTable(this).menuItem("actionOkButtonDidClick:", &RestoreResultConfirmEventTarget::onOk);
}

void RestoreResultConfirmEventTarget::onOk(engine::GEObject*) {
    if (m_confirmed) {
        return;
    }
    m_confirmed = true;
    playButtonSound();
    TWLSimpleRestoreManager* restore = TWLSimpleRestoreManager::getInstance();
    if (restore->restore()) {
        return;
    }
    restore->clearCheckpoint();
    TWLEventTargetManager::getInstance()->popTarget(this);
}

}  // namespace VRKLibrary
