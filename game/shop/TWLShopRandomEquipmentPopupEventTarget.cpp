/*
 * The draw's offer popup. buildUI loads the layout, sets the price row from m_stuff, and picks the
 * charm or runner ball picture and texts. Buy passes the stuff type to the effect screen, pops
 * this popup and shows the effect. A null m_stuff shows the charm version with the price row
 * hidden. The table and scroll callbacks are empty, and onHttpResponse always returns true.
 */
#include "game/shop/TWLShopRandomEquipmentPopupEventTarget.h"

#include <string>

#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/shop/ShopPopupSupport.h"
#include "game/shop/TWLShopRandomEquipmentFXEventTarget.h"
#include "game/shop/TWLShopStuff.h"

using engine::GEObject;

namespace VRKLibrary {

namespace {

// The horizontal space between the price icon's width and the label's x position.
constexpr float kPriceGap = 2.0f;

// A setVisible that accepts null, because any bound member may be missing from the layout.
void show(engine::GENode* node, bool visible) {
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

}  // namespace

TWLShopRandomEquipmentPopupEventTarget::~TWLShopRandomEquipmentPopupEventTarget() {
    releaseBoundMembers();
}

// Releases the members from the last showing before loading, so a rebuild does not hold two sets
// of references.
void TWLShopRandomEquipmentPopupEventTarget::buildUI() {
    releaseBoundMembers();
    root = nullptr;
    loadLayout();
    // The price row is laid out before beginShowing(root) starts the showing.
    layOutPrice();
    beginShowing(root);
    // The popup shows the charm version unless the stuff is a character; a null m_stuff or any
    // other type shows the charm picture and texts.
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

// Example: with a gem icon 30 wide, the label moves to x 32 and shows the price as formatted by
// formatNumberWithCommas, and the guide node becomes 32 plus the label's width wide.
void TWLShopRandomEquipmentPopupEventTarget::layOutPrice() {
    // With no stuff, the whole price row is hidden.
    if (m_stuff == nullptr) {
        show(m_pPriceGuideNode, false);
        return;
    }
    const bool gems = m_stuff->buyType == TWLShopStuff::kBuyTypeGem;
    show(m_pPriceCoinIconSprite, !gems);
    show(m_pPriceGemIconSprite, gems);
    // Any buyType other than gem shows the coin icon.
    engine::GESprite* icon = gems ? m_pPriceGemIconSprite : m_pPriceCoinIconSprite;
    if (m_pPriceLabelTTF == nullptr) {
        return;
    }
    // A missing icon counts as width 0, so the label starts at kPriceGap.
    const float iconWidth = icon != nullptr ? icon->getContentSize().width : 0.0f;
    m_pPriceLabelTTF->setPosition(engine::GEPoint(iconWidth + kPriceGap, m_pPriceLabelTTF->getPosition().y));
    m_pPriceLabelTTF->setString(formatNumberWithCommas(m_stuff->price).c_str());
    if (m_pPriceGuideNode != nullptr) {
        // The guide node's width ends at the label's right edge, and its height is kept.
        m_pPriceGuideNode->setContentSize(
            engine::GESize(m_pPriceLabelTTF->getPosition().x + m_pPriceLabelTTF->getContentSize().width,
                           m_pPriceGuideNode->getContentSize().height));
    }
}

void TWLShopRandomEquipmentPopupEventTarget::loadLayout() {
    // root is null if the layout does not load.
    root = SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the draw shows nothing").root();
}

void TWLShopRandomEquipmentPopupEventTarget::releaseUI() {
    releaseBoundMembers();
    root = nullptr;
    releaseAllObjects();
}

// Drops every reference held by the retained members of the binding table.
void TWLShopRandomEquipmentPopupEventTarget::releaseBoundMembers() {
    bindings().releaseMembers();
}

SceneBindingTable TWLShopRandomEquipmentPopupEventTarget::bindings() {
    // The background tile members are prepared with useNearestTexels before the retained members
    // are listed.
    return SceneBindingTable(this)
        .preparedNodes(kBackgroundTileMembers, useNearestTexels)
        .retainedMember("m_pTableViewGuideNode", m_pTableViewGuideNode)
        .retainedMember("m_pBuyButton", m_pBuyButton)
        .retainedMember("m_pCloseButton", m_pCloseButton)
        .retainedMember("m_pPriceGuideNode", m_pPriceGuideNode)
        .retainedMember("m_pPriceCoinIconSprite", m_pPriceCoinIconSprite)
        .retainedMember("m_pPriceGemIconSprite", m_pPriceGemIconSprite)
        .retainedMember("m_pPriceLabelTTF", m_pPriceLabelTTF)
        .retainedMember("m_pCharmImageSprite", m_pCharmImageSprite)
        .retainedMember("m_pWendlerImageSprite", m_pWendlerImageSprite)
        .retainedMember("m_pTitleLabelTTF", m_pTitleLabelTTF)
        .retainedMember("m_pDescriptionLabelTTF", m_pDescriptionLabelTTF)
        .menuItem("actionCloseButtonDidClick:", &TWLShopRandomEquipmentPopupEventTarget::actionCloseButtonDidClick)
        .menuItem("actionBuyButtonDidClick:", &TWLShopRandomEquipmentPopupEventTarget::actionBuyButtonDidClick);
}

void TWLShopRandomEquipmentPopupEventTarget::actionCloseButtonDidClick(GEObject*) {
    // Closes through the root node, unlike the message popups, which call closeOnPress with no
    // argument.
    closeOnPress(root);
}

void TWLShopRandomEquipmentPopupEventTarget::actionBuyButtonDidClick(GEObject*) {
    // A press while the popup is closing does nothing.
    if (isClosing()) {
        return;
    }
    playButtonSound();
    TWLEventTargetManager* manager = TWLEventTargetManager::getInstance();
    auto* effect = manager->getTargetAs<TWLShopRandomEquipmentFXEventTarget>(ScreenId::kRandomEquipmentFX);
    // If the effect screen is not registered, the popup stays open.
    if (effect == nullptr) {
        return;
    }
    // The stuff type becomes the effect's isCharm, with 1 used when there is no stuff; the effect
    // then picks its file by whether this is non-zero.
    effect->isCharm = m_stuff != nullptr ? m_stuff->stuffType : 1;
    // The popup is popped before the effect is shown, so the effect replaces it rather than
    // sitting over it.
    popSelf();
    TWLEventTargetManager::getInstance()->showOver(ScreenId::kRandomEquipmentFX);
}

// The table and scroll callbacks do nothing here.
void TWLShopRandomEquipmentPopupEventTarget::onTableCellTouched(engine::extension::GETableView*,
                                                                engine::extension::GETableViewCell*) {}

void TWLShopRandomEquipmentPopupEventTarget::onScrollViewScrolled(engine::extension::GEScrollView*) {}

void TWLShopRandomEquipmentPopupEventTarget::onScrollViewZoomed(engine::extension::GEScrollView*) {}

// Always returns true, whatever the request.
bool TWLShopRandomEquipmentPopupEventTarget::onHttpResponse(VRKHttpRequest*) {
    return true;
}

}  // namespace VRKLibrary
