/*
 * Shows one shop item's detail popup. setItem copies the item's fields and its equipment record's
 * texts; buildUI then loads the scene file and picks the visible guide box and bottle sprite from
 * the item type and card state. It puts the item's picture into that box and lays the name and
 * descriptions into a scroll view that opens at its top. The members listed in bindings are
 * retained while shown and released on every rebuild, on releaseUI and in the destructor. OK and
 * Close both just close the popup, and confetti plays only when showConfetti is set.
 */
#include "game/shop/TWLShopDetailPopupEventTarget.h"

#include <algorithm>

#include "engine/core/GERetained.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "engine/extensions/GEScrollView.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScrollAreaSupport.h"
#include "game/shop/ShopItemPreview.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;

namespace VRKLibrary {

namespace {

// Left inset, in points, of both labels inside the scroll content.
constexpr float kTextLeft = 7.0f;
// The detail's own frame, drawn pixel-exact like the popup's.
constexpr const char* kBoundCornerMembers[] = {"m_pBoundLeftTopSprite", "m_pBoundLeftBottomSprite",
                                               "m_pBoundRightTopSprite", "m_pBoundRightBottomSprite"};

}  // namespace

// Covers destruction while still shown: drops the retained scene members and any confetti
// animations.
TWLShopDetailPopupEventTarget::~TWLShopDetailPopupEventTarget() {
    releaseBoundMembers();
    engine::releaseRetained(m_confettiAnimations);
}

// Only copies are kept, so the caller's item may go away. An unknown seq leaves all four texts
// empty, and showPreview then places no picture.
void TWLShopDetailPopupEventTarget::setItem(const TWLShopStuff& item, int cellState) {
    m_cellState = cellState;
    m_buyType = item.buyType;
    m_price = item.price;
    m_itemSeq = item.seq;
    m_stuffType = item.stuffType;
    const TWLEquipmentData* record = TWLEquipmentManager::getInstance()->find(item.seq);
    if (record == nullptr) {
        engine::GELog("shop detail: item %d has no equipment record; its texts stay empty", item.seq);
    }
    m_name = record != nullptr ? record->name : std::string();
    m_key = record != nullptr ? record->resourceKey : std::string();
    m_brief = record != nullptr ? record->briefDescription : std::string();
    m_detail = record != nullptr ? record->detailDescription : std::string();
}

// Order matters. Members of an earlier showing are released and the raw pointers nulled before
// loadLayout binds new ones. selectGuide must set placeholder before showPreview reads it, and
// layOutText needs the bound labels.
void TWLShopDetailPopupEventTarget::buildUI() {
    beginShowing();
    addDimLayer(this, kDimOpacity);
    releaseBoundMembers();
    root = nullptr;
    placeholder = nullptr;
    m_scrollView = nullptr;
    loadLayout();
    if (m_pBGNode != nullptr) {
        m_pBGNode->setIgnoreAnchorPointForPosition(true);
    }
    selectGuide();
    showPreview();
    layOutText();
    if (showConfetti) {
        playConfetti();
    }
}

void TWLShopDetailPopupEventTarget::loadLayout() {
    root = SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the detail stays empty").root();
}

// Neither branch runs for other stuff types, so placeholder stays null and no picture is shown;
// show skips unbound members.
void TWLShopDetailPopupEventTarget::selectGuide() {
    auto show = [](engine::GENode* node, bool visible) {
        if (node != nullptr) {
            node->setVisible(visible);
        }
    };
    if (m_stuffType == TWLShopStuff::kStuffTypePet) {
        // The card's state decides whether the pet appears in the buy guide with a bottle or in
        // the equip guide.
        const bool bottled = isBottledState(m_cellState);
        show(m_pBuyPetGuideNode, bottled);
        show(m_pEquipPetGuideNode, !bottled);
        show(m_pCharacterGuideNode, false);
        if (bottled) {
            const bool special = isSpecialBottle(m_buyType, m_price);
            show(m_pSpecialBottleSprite, special);
            show(m_pNormalBottleSprite, !special);
            placeholder = m_pBuyPetGuideLayerColor;
        } else {
            placeholder = m_pEquipPetGuideLayerColor;
        }
    } else if (m_stuffType == TWLShopStuff::kStuffTypeCharacter) {
        show(m_pCharacterGuideNode, true);
        show(m_pEquipPetGuideNode, false);
        show(m_pBuyPetGuideNode, false);
        placeholder = m_pCharacterGuideLayerColor;
    }
}

void TWLShopDetailPopupEventTarget::showPreview() {
    // Clears previews left in any of the three boxes before placing the new one, so a change of
    // item type leaves no old picture behind.
    removeShopPreviews({m_pCharacterGuideLayerColor, m_pEquipPetGuideLayerColor, m_pBuyPetGuideLayerColor});
    if (placeholder == nullptr) {
        return;
    }
    // Shown before any goods were chosen (a developer's direct start): no picture to name.
    if (m_key.empty()) {
        placeShopPreview(placeholder, nullptr);
        return;
    }
    const bool pet = m_stuffType == TWLShopStuff::kStuffTypePet;
    // Only a pet in the bottled card state is previewed bottled; characters never are.
    placeShopPreview(placeholder, createShopPreview(m_key, pet, pet && isBottledState(m_cellState)));
}

// Heights are measured after the strings are set. Example: guide 200, font 10, name 12,
// description 60 gives max(200, 12+60+30) = 200. The name then sits at y = 200-10-12 = 178 and the
// description at 178-10-60 = 108, from the content's bottom.
void TWLShopDetailPopupEventTarget::layOutText() {
    if (m_pScrollViewGuideNode == nullptr || m_pScrollNode == nullptr || m_pNameLabelTTF == nullptr ||
        m_pDescriptionLabelTTF == nullptr) {
        engine::GELog("shop detail: the scene file lacks the text box; no text is shown");
        return;
    }
    // The scroll view is built over the guide node at the guide's own z order; a null result
    // leaves the texts unset.
    m_scrollView =
        scrollarea::makeOverGuide(m_pScrollViewGuideNode, this, true, m_pScrollViewGuideNode->getZOrder());
    if (m_scrollView == nullptr) {
        return;
    }
    const engine::GESize guide = m_pScrollViewGuideNode->getContentSize();

    m_pNameLabelTTF->setString(m_name.c_str());
    // A line holding one space separates the brief and detail texts.
    const std::string description = m_brief + "\n \n" + m_detail;
    m_pDescriptionLabelTTF->setString(description.c_str());
    const float font = m_pDescriptionLabelTTF->getFontSize();
    const float nameHeight = m_pNameLabelTTF->getContentSize().height;
    const float descriptionHeight = m_pDescriptionLabelTTF->getContentSize().height;
    // A short text still fills the box, so it starts at the top.
    const float height = std::max(guide.height, nameHeight + descriptionHeight + 3 * font);
    m_pScrollNode->setContentSize(engine::GESize(m_pScrollNode->getContentSize().width, height));
    m_pNameLabelTTF->setPosition(engine::GEPoint(kTextLeft, height - font - nameHeight));
    m_pDescriptionLabelTTF->setPosition(
        engine::GEPoint(kTextLeft, m_pNameLabelTTF->getPosition().y - font - descriptionHeight));

    // The retain keeps the scroll node alive between leaving its parent and being adopted as the
    // scroll view's container.
    m_pScrollNode->retain();
    m_pScrollNode->removeFromParent(false);
    m_scrollView->setContainer(m_pScrollNode);
    m_pScrollNode->release();
    // Insets and the top position are computed only after the container has its final size.
    m_scrollView->updateInsets();
    scrollarea::showTop(m_scrollView);
}

void TWLShopDetailPopupEventTarget::playConfetti() {
    // The returned animation manager is held in m_confettiAnimations until releaseUI or the
    // destructor releases it.
    engine::assignRetained(m_confettiAnimations, VRKLibrary::playConfetti(this));
}

// Everything held is released and the raw pointers nulled before releaseAllObjects, so no member
// points into the torn-down scene.
void TWLShopDetailPopupEventTarget::releaseUI() {
    engine::releaseRetained(m_confettiAnimations);
    releaseBoundMembers();
    root = nullptr;
    placeholder = nullptr;
    m_scrollView = nullptr;
    releaseAllObjects();
}

void TWLShopDetailPopupEventTarget::releaseBoundMembers() {
    bindings().releaseMembers();
}

// One table both binds and releases the scene file's members and callbacks, so a member added here
// is bound and freed in step. The frame and bound corner sprites get nearest-texel sampling.
SceneBindingTable TWLShopDetailPopupEventTarget::bindings() {
    return SceneBindingTable(this)
        .preparedNodes(kFrameCornerMembers, useNearestTexels)
        .preparedNodes(kBoundCornerMembers, useNearestTexels)
        .retainedMember("m_pBGNode", m_pBGNode)
        .retainedMember("m_pCharacterGuideNode", m_pCharacterGuideNode)
        .retainedMember("m_pEquipPetGuideNode", m_pEquipPetGuideNode)
        .retainedMember("m_pBuyPetGuideNode", m_pBuyPetGuideNode)
        .retainedMember("m_pScrollNode", m_pScrollNode)
        .retainedMember("m_pCharacterGuideLayerColor", m_pCharacterGuideLayerColor)
        .retainedMember("m_pEquipPetGuideLayerColor", m_pEquipPetGuideLayerColor)
        .retainedMember("m_pBuyPetGuideLayerColor", m_pBuyPetGuideLayerColor)
        .retainedMember("m_pScrollViewGuideNode", m_pScrollViewGuideNode)
        .retainedMember("m_pNormalBottleSprite", m_pNormalBottleSprite)
        .retainedMember("m_pSpecialBottleSprite", m_pSpecialBottleSprite)
        .retainedMember("m_pNameLabelTTF", m_pNameLabelTTF)
        .retainedMember("m_pDescriptionLabelTTF", m_pDescriptionLabelTTF)
        .retainedMember("m_pOKButton", m_pOKButton)
        .menuItem("actionOKButtonDidClick:", &TWLShopDetailPopupEventTarget::close)
        .menuItem("actionCloseButtonDidClick:", &TWLShopDetailPopupEventTarget::close);
}

// Shared by OK and Close.
void TWLShopDetailPopupEventTarget::close(GEObject*) {
    closeOnPress();
}

// Scroll and zoom events need no response here; the delegate interface requires both.
void TWLShopDetailPopupEventTarget::onScrollViewScrolled(engine::extension::GEScrollView*) {}

void TWLShopDetailPopupEventTarget::onScrollViewZoomed(engine::extension::GEScrollView*) {}

}  // namespace VRKLibrary
