/*
 * Notice popup built from its scene file. Loading the layout binds the description label and the
 * two button callbacks listed in bindings(); buildUI then writes the fixed text into the label.
 * Either button plays the button sound and pops the popup from the screen registry. Later also
 * stores the current time under kLaterTimeKey and flushes the user defaults.
 */
#include "game/screens/TWLiOS7AccountNoticePopupEventTarget.h"

#include "engine/core/GEString.h"
#include "engine/render/GELabelTTF.h"
#include "game/foundation/PlatformUserDefaults.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/net/TWLTimeManager.h"

using engine::GEObject;

namespace VRKLibrary {

TWLiOS7AccountNoticePopupEventTarget::TWLiOS7AccountNoticePopupEventTarget() : SceneBoundNode(kUpdateInterval) {
    setTouchEnabled(true);
}

TWLiOS7AccountNoticePopupEventTarget::~TWLiOS7AccountNoticePopupEventTarget() = default;

void TWLiOS7AccountNoticePopupEventTarget::buildUI() {
    // Cleared before loading, so a label left from an earlier build is never written when the new
    // layout lacks it.
    m_pDescriptionLabelTTF = nullptr;
    // A failed load leaves no root, and the label is not touched.
    if (SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the popup stays empty").root() == nullptr) {
        return;
    }
    if (m_pDescriptionLabelTTF != nullptr) {
        m_pDescriptionLabelTTF->setString(kDescription);
    }
}

void TWLiOS7AccountNoticePopupEventTarget::releaseUI() {
    // The label belonged to the released tree, so the pointer is cleared rather than left dangling
    // until the next build.
    releaseAllObjects();
    m_pDescriptionLabelTTF = nullptr;
}

SceneBindingTable TWLiOS7AccountNoticePopupEventTarget::bindings() {
    return SceneBindingTable(this)
        .member("m_pDescriptionLabelTTF", m_pDescriptionLabelTTF)
        .menuItem("actionOkButtonDidClick:", &TWLiOS7AccountNoticePopupEventTarget::actionOkButtonDidClick)
        .menuItem("actionLaterButtonDidClick:", &TWLiOS7AccountNoticePopupEventTarget::actionLaterButtonDidClick);
}

void TWLiOS7AccountNoticePopupEventTarget::close() {
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton", false);
    TWLEventTargetManager::getInstance()->popTarget(this);
}

void TWLiOS7AccountNoticePopupEventTarget::actionOkButtonDidClick(GEObject*) {
    close();
}

void TWLiOS7AccountNoticePopupEventTarget::actionLaterButtonDidClick(GEObject*) {
    close();
    // Only Later records the time; OK leaves the stored value as it was.
    userDefaultsSetDouble(kLaterTimeKey, TWLTimeManager::getInstance()->getCurrentTime());
    userDefaultsSynchronize();
}

}  // namespace VRKLibrary
