#include "game/shop/TWLShopRandomEquipmentConfirmEventTarget.h"

#include <string>

#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

TWLShopRandomEquipmentConfirmEventTarget::~TWLShopRandomEquipmentConfirmEventTarget() {
    releaseBoundMembers();
    engine::releaseRetained(m_confettiAnimations);
}

bool TWLShopRandomEquipmentConfirmEventTarget::blocksInputBelow() {
    return true;
}

void TWLShopRandomEquipmentConfirmEventTarget::setResult(int value) {
    m_result1 = value;
    m_result2 = value;
}

void TWLShopRandomEquipmentConfirmEventTarget::buildUI() {
    m_closing = false;
    addDimLayer(this, kDimOpacity);
    releaseBoundMembers();
    root = nullptr;
    loadLayout();
    if (m_pBGNode != nullptr) {
        m_pBGNode->setIgnoreAnchorPointForPosition(true);
    }
    if (m_pTitleLabelTTF != nullptr) {
        m_pTitleLabelTTF->setString(("test : " + std::to_string(m_result1)).c_str());
    }
    if (m_pDescriptionLabelTTF != nullptr) {
        m_pDescriptionLabelTTF->setString(("test test : " + std::to_string(m_result2)).c_str());
    }
    auto* reader = new engine::extension::GEBReader(engine::extension::GENodeLoaderLibrary::getDefaultLibrary(),
                                                    nullptr, nullptr, nullptr);
    reader->autorelease();
    engine::GENode* confetti = reader->loadFile(kConfettiFile, this);
    if (confetti == nullptr) {
        engine::GELog("draw result: %s could not be loaded; no confetti", kConfettiFile);
        return;
    }
    if (engine::GENode* layer = getLayer(2)) {
        layer->addChild(confetti);
    }
    engine::assignRetained(m_confettiAnimations, reader->getAnimationManager());
    if (m_confettiAnimations != nullptr) {
        m_confettiAnimations->setDelegate(nullptr);
        m_confettiAnimations->playSequence("result_confetti");
    }
}

void TWLShopRandomEquipmentConfirmEventTarget::loadLayout() {
    root = loadScreenLayout(kLayoutFile, this);
}

void TWLShopRandomEquipmentConfirmEventTarget::releaseUI() {
    engine::releaseRetained(m_confettiAnimations);
    releaseBoundMembers();
    root = nullptr;
    releaseAllObjects();
}

void TWLShopRandomEquipmentConfirmEventTarget::releaseBoundMembers() {
    bindings().releaseMembers();
}

bool TWLShopRandomEquipmentConfirmEventTarget::assignMemberVariable(GEObject* target, GEString* memberName,
                                                                    engine::GENode* node) {
    if (memberName == nullptr) {
        return false;
    }
    const std::string& name = memberName->getString();
    filterFrameCorner(name, node);
    return bindings().assignMemberVariable(target, memberName, node);
}

SceneBindingTable TWLShopRandomEquipmentConfirmEventTarget::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pBGNode", m_pBGNode)
        .retainedMember("m_pTitleLabelTTF", m_pTitleLabelTTF)
        .retainedMember("m_pDescriptionLabelTTF", m_pDescriptionLabelTTF)
        .retainedMember("m_pOKButton", m_pOKButton)
        .retainedMember("m_pRewardImageSprite", m_pRewardImageSprite)
        .menuItem("actionOKButtonDidClick:", &TWLShopRandomEquipmentConfirmEventTarget::actionOKButtonDidClick);
}

engine::SEL_MenuHandler TWLShopRandomEquipmentConfirmEventTarget::resolveMenuItemSelector(
    engine::GEObject* target, engine::GEString* selectorName) {
    return bindings().resolveMenuItemSelector(target, selectorName);
}

void TWLShopRandomEquipmentConfirmEventTarget::actionOKButtonDidClick(GEObject*) {
    if (m_closing) {
        return;
    }
    m_closing = true;
    playButtonSound();
    TWLEventTargetManager::getInstance()->popTarget(this);
}

}  // namespace VRKLibrary
