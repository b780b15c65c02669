/*
 * Shows the draw's result in the popup's labels and plays confetti. setResult stores the value
 * before the popup is shown. showContent writes the value into the title and description and keeps
 * the confetti animations retained, and releaseUI and the destructor release them. OK closes the
 * popup.
 */
#include "game/shop/TWLShopRandomEquipmentConfirmEventTarget.h"

#include <string>

#include "engine/core/GERetained.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;

namespace VRKLibrary {

TWLShopRandomEquipmentConfirmEventTarget::TWLShopRandomEquipmentConfirmEventTarget()
    : ShopMessagePopupEventTarget(kLayoutFile) {}

// Also releases the confetti animations, which are not in the binding table and so are not covered
// by releaseBoundMembers.
TWLShopRandomEquipmentConfirmEventTarget::~TWLShopRandomEquipmentConfirmEventTarget() {
    releaseBoundMembers();
    engine::releaseRetained(m_confettiAnimations);
}

// Both shown values take the same number: setResult(3) shows 3 in the title and in the
// description.
void TWLShopRandomEquipmentConfirmEventTarget::setResult(int value) {
    m_result1 = value;
    m_result2 = value;
}

void TWLShopRandomEquipmentConfirmEventTarget::showContent() {
    if (m_pTitleLabelTTF != nullptr) {
        // Each label puts its own prefix before the number; with result 0 the title reads "test :
        // 0".
        m_pTitleLabelTTF->setString(("test : " + std::to_string(m_result1)).c_str());
    }
    if (m_pDescriptionLabelTTF != nullptr) {
        m_pDescriptionLabelTTF->setString(("test test : " + std::to_string(m_result2)).c_str());
    }
    // The animations returned by playConfetti are retained here and stay held until releaseUI or
    // the destructor.
    engine::assignRetained(m_confettiAnimations, playConfetti(this));
}

void TWLShopRandomEquipmentConfirmEventTarget::releaseUI() {
    // Released before the base class releases the rest of the UI.
    engine::releaseRetained(m_confettiAnimations);
    ShopMessagePopupEventTarget::releaseUI();
}

SceneBindingTable TWLShopRandomEquipmentConfirmEventTarget::bindings() {
    return ShopMessagePopupEventTarget::bindings()
        .retainedMember("m_pTitleLabelTTF", m_pTitleLabelTTF)
        .retainedMember("m_pDescriptionLabelTTF", m_pDescriptionLabelTTF)
        .retainedMember("m_pOKButton", m_pOKButton)
        .retainedMember("m_pRewardImageSprite", m_pRewardImageSprite)
        .menuItem("actionOKButtonDidClick:", &TWLShopRandomEquipmentConfirmEventTarget::actionOKButtonDidClick);
}

void TWLShopRandomEquipmentConfirmEventTarget::actionOKButtonDidClick(GEObject*) {
    closeOnPress();
}

}  // namespace VRKLibrary
