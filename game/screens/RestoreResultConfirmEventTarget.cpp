/*
 * Shows the restore-result popup. buildUI starts showing, dims the screen, loads the scene file,
 * plays the entry sound and calls onLayoutLoaded, a hook that is empty here. OK closes the popup
 * through closeOnPress, and the close ends in sendResult. sendResult either hands over to the
 * restore manager or clears the checkpoint and pops the popup.
 */
#include "game/screens/RestoreResultConfirmEventTarget.h"

#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/run/TWLSimpleRestoreManager.h"
#include "game/shop/ShopPopupSupport.h"

namespace VRKLibrary {

RestoreResultConfirmEventTarget::RestoreResultConfirmEventTarget() {
    // The qualified call binds to this class's initMembers, which is also the only version a
    // constructor could reach.
    RestoreResultConfirmEventTarget::initMembers();
}

RestoreResultConfirmEventTarget::~RestoreResultConfirmEventTarget() = default;

void RestoreResultConfirmEventTarget::onFixedUpdate(float) {}

void RestoreResultConfirmEventTarget::initMembers() {
    m_mainRoot = nullptr;
}

void RestoreResultConfirmEventTarget::buildUI() {
    initMembers();
    beginShowing();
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
    // Once per showing: a second press would send the result again.
    closeOnPress(nullptr, engine::callfunc_selector(&RestoreResultConfirmEventTarget::sendResult));
}

void RestoreResultConfirmEventTarget::sendResult() {
    TWLSimpleRestoreManager* restore = TWLSimpleRestoreManager::getInstance();
    // When the restore starts, the popup is not popped here.
    if (restore->restore()) {
        return;
    }
    // The checkpoint is cleared before the pop, once no stored result could be read.
    restore->clearCheckpoint();
    popSelf();
}

}  // namespace VRKLibrary
