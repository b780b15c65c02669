#include "game/shop/TWLShopRandomEquipmentPopupEventTarget.h"

#include <string>

#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "engine/render/GETexture2D.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/shop/ShopPopupSupport.h"
#include "game/shop/TWLShopRandomEquipmentFXEventTarget.h"
#include "game/shop/TWLShopStuff.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

namespace {

constexpr float kPriceGap = 2.0f;

void show(engine::GENode* node, bool visible) {
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

}  // namespace

TWLShopRandomEquipmentPopupEventTarget::~TWLShopRandomEquipmentPopupEventTarget() {
    releaseBoundMembers();
}

bool TWLShopRandomEquipmentPopupEventTarget::blocksInputBelow() {
    return true;
}

void TWLShopRandomEquipmentPopupEventTarget::buildUI() {
    releaseBoundMembers();
    root = nullptr;
    loadLayout();
    layOutPrice();
    m_animator.springOpen(root);
    const bool charm = m_stuff == nullptr || m_stuff->stuffType != TWLShopStuff::kStuffTypeCharacter;
    show(m_pCharmImageSprite, charm);
    show(m_pWendlerImageSprite, !charm);
    if (m_pTitleLabelTTF != nullptr) {
        m_pTitleLabelTTF->setString(charm ? "Rezer Avozavi" : "Wendler Ball");
    }
    if (m_pDescriptionLabelTTF != nullptr) {
        m_pDescriptionLabelTTF->setString(charm ? "chance to get Charm" : "chance to get Wendler");
    }
}

void TWLShopRandomEquipmentPopupEventTarget::layOutPrice() {
    if (m_stuff == nullptr) {
        show(m_pPriceGuideNode, false);
        return;
    }
    const bool gems = m_stuff->buyType == TWLShopStuff::kBuyTypeGem;
    show(m_pPriceCoinIconSprite, !gems);
    show(m_pPriceGemIconSprite, gems);
    engine::GESprite* icon = gems ? m_pPriceGemIconSprite : m_pPriceCoinIconSprite;
    if (m_pPriceLabelTTF == nullptr) {
        return;
    }
    const float iconWidth = icon != nullptr ? icon->getContentSize().width : 0.0f;
    m_pPriceLabelTTF->setPosition(engine::GEPoint(iconWidth + kPriceGap, m_pPriceLabelTTF->getPosition().y));
    m_pPriceLabelTTF->setString(formatNumberWithCommas(m_stuff->price).c_str());
    if (m_pPriceGuideNode != nullptr) {
        m_pPriceGuideNode->setContentSize(
            engine::GESize(m_pPriceLabelTTF->getPosition().x + m_pPriceLabelTTF->getContentSize().width,
                           m_pPriceGuideNode->getContentSize().height));
    }
}

void TWLShopRandomEquipmentPopupEventTarget::loadLayout() {
    root = loadScreenLayout(kLayoutFile, this);
}

void TWLShopRandomEquipmentPopupEventTarget::releaseUI() {
    releaseBoundMembers();
    root = nullptr;
    releaseAllObjects();
}

void TWLShopRandomEquipmentPopupEventTarget::releaseBoundMembers() {
    engine::releaseRetained(m_pTableViewGuideNode);
    engine::releaseRetained(m_pBuyButton);
    engine::releaseRetained(m_pCloseButton);
    engine::releaseRetained(m_pPriceGuideNode);
    engine::releaseRetained(m_pPriceCoinIconSprite);
    engine::releaseRetained(m_pPriceGemIconSprite);
    engine::releaseRetained(m_pPriceLabelTTF);
    engine::releaseRetained(m_pCharmImageSprite);
    engine::releaseRetained(m_pWendlerImageSprite);
    engine::releaseRetained(m_pTitleLabelTTF);
    engine::releaseRetained(m_pDescriptionLabelTTF);
}

bool TWLShopRandomEquipmentPopupEventTarget::assignMemberVariable(GEObject* target, GEString* memberName,
                                                                  engine::GENode* node) {
    if (memberName == nullptr) {
        return false;
    }
    const std::string& name = memberName->getString();
    if (name == "m_pBGTileSprite") {
        auto* tile = dynamic_cast<engine::GESprite*>(node);
        if (tile != nullptr && tile->getTexture() != nullptr) {
            tile->getTexture()->setNearestTexParameters();
        }
        return false;
    }
    if (target != this) {
        return false;
    }
    if (name == "m_pTableViewGuideNode") {
        engine::assignRetained(m_pTableViewGuideNode, dynamic_cast<engine::GELayerColor*>(node));
    } else if (name == "m_pBuyButton") {
        engine::assignRetained(m_pBuyButton, dynamic_cast<engine::GEMenuItemImage*>(node));
    } else if (name == "m_pCloseButton") {
        engine::assignRetained(m_pCloseButton, dynamic_cast<engine::GEMenuItemImage*>(node));
    } else if (name == "m_pPriceGuideNode") {
        engine::assignRetained(m_pPriceGuideNode, node);
    } else if (name == "m_pPriceCoinIconSprite") {
        engine::assignRetained(m_pPriceCoinIconSprite, dynamic_cast<engine::GESprite*>(node));
    } else if (name == "m_pPriceGemIconSprite") {
        engine::assignRetained(m_pPriceGemIconSprite, dynamic_cast<engine::GESprite*>(node));
    } else if (name == "m_pPriceLabelTTF") {
        engine::assignRetained(m_pPriceLabelTTF, dynamic_cast<engine::GELabelTTF*>(node));
    } else if (name == "m_pCharmImageSprite") {
        engine::assignRetained(m_pCharmImageSprite, dynamic_cast<engine::GESprite*>(node));
    } else if (name == "m_pWendlerImageSprite") {
        engine::assignRetained(m_pWendlerImageSprite, dynamic_cast<engine::GESprite*>(node));
    } else if (name == "m_pTitleLabelTTF") {
        engine::assignRetained(m_pTitleLabelTTF, dynamic_cast<engine::GELabelTTF*>(node));
    } else if (name == "m_pDescriptionLabelTTF") {
        engine::assignRetained(m_pDescriptionLabelTTF, dynamic_cast<engine::GELabelTTF*>(node));
    } else {
        return false;
    }
    return true;
}

engine::SEL_MenuHandler TWLShopRandomEquipmentPopupEventTarget::resolveMenuItemSelector(GEObject* target,
                                                                                        GEString* selectorName) {
    if (target != this || selectorName == nullptr) {
        return nullptr;
    }
    const std::string& name = selectorName->getString();
    if (name == "actionCloseButtonDidClick:") {
        return engine::menu_selector(&TWLShopRandomEquipmentPopupEventTarget::actionCloseButtonDidClick);
    }
    if (name == "actionBuyButtonDidClick:") {
        return engine::menu_selector(&TWLShopRandomEquipmentPopupEventTarget::actionBuyButtonDidClick);
    }
    return nullptr;
}

void TWLShopRandomEquipmentPopupEventTarget::popSelf() {
    TWLEventTargetManager::getInstance()->popTarget(this);
}

void TWLShopRandomEquipmentPopupEventTarget::actionCloseButtonDidClick(GEObject*) {
    if (m_animator.isClosing()) {
        return;
    }
    playButtonSound();
    m_animator.beginClose(this, root, this,
                          engine::callfunc_selector(&TWLShopRandomEquipmentPopupEventTarget::popSelf));
}

void TWLShopRandomEquipmentPopupEventTarget::actionBuyButtonDidClick(GEObject*) {
    if (m_animator.isClosing()) {
        return;
    }
    playButtonSound();
    TWLEventTargetManager* manager = TWLEventTargetManager::getInstance();
    auto* effect = dynamic_cast<TWLShopRandomEquipmentFXEventTarget*>(manager->getTarget(ScreenId::kRandomEquipmentFX));
    if (effect == nullptr) {
        return;
    }
    effect->isCharm = m_stuff != nullptr ? m_stuff->stuffType : 1;
    popSelf();
    if (!manager->isLocked()) {
        manager->pushTarget(ScreenId::kRandomEquipmentFX);
    }
    manager->runTargets(false);
}

void TWLShopRandomEquipmentPopupEventTarget::onTableCellTouched(engine::extension::GETableView*,
                                                                engine::extension::GETableViewCell*) {}

void TWLShopRandomEquipmentPopupEventTarget::onScrollViewScrolled(engine::extension::GEScrollView*) {}

void TWLShopRandomEquipmentPopupEventTarget::onScrollViewZoomed(engine::extension::GEScrollView*) {}

bool TWLShopRandomEquipmentPopupEventTarget::onHttpResponse(VRKHttpRequest*) {
    return true;
}

}  // namespace VRKLibrary
