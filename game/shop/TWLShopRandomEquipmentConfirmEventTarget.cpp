#include "game/shop/TWLShopRandomEquipmentConfirmEventTarget.h"

#include <string>

#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

TWLShopRandomEquipmentConfirmEventTarget::TWLShopRandomEquipmentConfirmEventTarget()
    : ShopMessagePopupEventTarget(kLayoutFile) {}

TWLShopRandomEquipmentConfirmEventTarget::~TWLShopRandomEquipmentConfirmEventTarget() {
    releaseBoundMembers();
    engine::releaseRetained(m_confettiAnimations);
}

void TWLShopRandomEquipmentConfirmEventTarget::setResult(int value) {
    m_result1 = value;
    m_result2 = value;
}

void TWLShopRandomEquipmentConfirmEventTarget::showContent() {
    if (m_pTitleLabelTTF != nullptr) {
        m_pTitleLabelTTF->setString(("test : " + std::to_string(m_result1)).c_str());
    }
    if (m_pDescriptionLabelTTF != nullptr) {
        m_pDescriptionLabelTTF->setString(("test test : " + std::to_string(m_result2)).c_str());
    }
    engine::assignRetained(m_confettiAnimations, playConfetti(this, "draw result"));
}

void TWLShopRandomEquipmentConfirmEventTarget::releaseUI() {
    engine::releaseRetained(m_confettiAnimations);
    ShopMessagePopupEventTarget::releaseUI();
}

void TWLShopRandomEquipmentConfirmEventTarget::releaseBoundMembers() {
    engine::releaseRetained(m_pBGNode);
    engine::releaseRetained(m_pTitleLabelTTF);
    engine::releaseRetained(m_pDescriptionLabelTTF);
    engine::releaseRetained(m_pOKButton);
    engine::releaseRetained(m_pRewardImageSprite);
}

bool TWLShopRandomEquipmentConfirmEventTarget::assignMemberVariable(GEObject* target, GEString* memberName,
                                                                    engine::GENode* node) {
    if (memberName == nullptr) {
        return false;
    }
    const std::string& name = memberName->getString();
    filterFrameCorner(name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pBGNode") {
        engine::assignRetained(m_pBGNode, node);
    } else if (name == "m_pTitleLabelTTF") {
        engine::assignRetained(m_pTitleLabelTTF, dynamic_cast<engine::GELabelTTF*>(node));
    } else if (name == "m_pDescriptionLabelTTF") {
        engine::assignRetained(m_pDescriptionLabelTTF, dynamic_cast<engine::GELabelTTF*>(node));
    } else if (name == "m_pOKButton") {
        engine::assignRetained(m_pOKButton, dynamic_cast<engine::GEMenuItemImage*>(node));
    } else if (name == "m_pRewardImageSprite") {
        engine::assignRetained(m_pRewardImageSprite, dynamic_cast<engine::GESprite*>(node));
    } else {
        return false;
    }
    return true;
}

engine::SEL_MenuHandler TWLShopRandomEquipmentConfirmEventTarget::resolveMenuItemSelector(GEObject* target,
                                                                                          GEString* selectorName) {
    if (target != this || selectorName == nullptr || selectorName->getString() != "actionOKButtonDidClick:") {
        return nullptr;
    }
    return engine::menu_selector(&TWLShopRandomEquipmentConfirmEventTarget::actionOKButtonDidClick);
}

void TWLShopRandomEquipmentConfirmEventTarget::actionOKButtonDidClick(GEObject*) {
    closeOnPress();
}

}  // namespace VRKLibrary
