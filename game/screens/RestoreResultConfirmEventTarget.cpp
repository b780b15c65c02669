#include "game/screens/RestoreResultConfirmEventTarget.h"

#include "engine/core/GEString.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/run/TWLSimpleRestoreManager.h"

namespace VRKLibrary {

RestoreResultConfirmEventTarget::RestoreResultConfirmEventTarget() {
    setTouchEnabled(true);
}

RestoreResultConfirmEventTarget::~RestoreResultConfirmEventTarget() = default;

void RestoreResultConfirmEventTarget::buildUI() {
    m_confirmed = false;
    TWLDefaultPopupEventTarget::buildUI();
    setTitle(kTitle);
    setDescription(kDescription);
}

engine::SEL_MenuHandler RestoreResultConfirmEventTarget::resolveMenuItemSelector(engine::GEObject* target,
                                                                                 engine::GEString* selectorName) {
    if (target == this && selectorName != nullptr && selectorName->getString() == "actionOkButtonDidClick:") {
        return engine::menu_selector(&RestoreResultConfirmEventTarget::actionConfirm);
    }
    return TWLDefaultPopupEventTarget::resolveMenuItemSelector(target, selectorName);
}

void RestoreResultConfirmEventTarget::actionConfirm(engine::GEObject*) {
    if (m_confirmed) {
        return;
    }
    m_confirmed = true;
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton", false);
    TWLSimpleRestoreManager* restore = TWLSimpleRestoreManager::getInstance();
    if (!restore->restore()) {
        restore->clearCheckpoint();
        close();
    }
}

}  // namespace VRKLibrary
