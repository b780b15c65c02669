/*
 * Builds one shop card from its scene file and redraws it for whichever item the list hands it.
 * setItem stores the item and looks up its equipment record for the name, description, picture key
 * and required level. showPicture then places a preview in one of three placeholder boxes, and
 * showState picks a layout by state. Each layout shows or hides the three action buttons itself,
 * which lets a recycled card be set up afresh; an unknown state is only logged and leaves the
 * previous layout. Presses go to the delegate, which decides their meaning from the card's state.
 */
#include "game/shop/TWLEquipmentShopTableViewCell.h"

#include <algorithm>

#include "engine/platform/GELog.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureCache.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/shop/ShopItemPreview.h"
#include "game/shop/ShopPopupSupport.h"
#include "game/shop/TWLEquipmentShopTableViewCellDelegate.h"

using engine::GEObject;

namespace VRKLibrary {

namespace {

// The width that names and pet descriptions are shrunk to, and the box width a character's
// description wraps in.
constexpr float kTextWidth = 120.0f;
constexpr float kDescriptionHeight = 34.0f;
// Gap in points between the price icon and the price label.
constexpr float kCellPriceGap = 2.0f;
// Grey used on the buy label when the item is locked or its button takes no press.
constexpr engine::Color3B kLockedTint{100, 100, 100};
constexpr engine::Color3B kOpenTint{255, 255, 255};
constexpr char kSpecialTag[] = "shop_tag_special.png";
constexpr char kBlackTag[] = "shop_tag_black.png";

// Any bound member may be null, so these helpers skip null nodes instead of failing.
void show(engine::GENode* node, bool visible) {
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

void showButton(engine::GEMenuItemImage* button, bool visible, bool enabled) {
    if (button != nullptr) {
        button->setVisible(visible);
        button->setEnabled(enabled);
    }
}

// Scales the label down to the width when it is wider.
void fitWidth(engine::GELabelTTF* label, float width) {
    const float actual = label->getContentSize().width;
    // For example, a label 150 wide against a width of 120 is scaled to 0.8. A label that already
    // fits, or has zero width, goes back to scale 1, which undoes a shrink left over from an
    // earlier item.
    label->setScale(actual > width && actual > 0 ? width / actual : 1.0f);
}

// The tag's picture is an image file of its own, not a sheet frame.
void showTagImage(engine::GESprite* tag, const char* image) {
    if (tag == nullptr) {
        return;
    }
    // The image is loaded through the shared texture cache. If loading fails, the tag is hidden
    // rather than left showing an earlier picture.
    engine::GETexture2D* texture = engine::GETextureCache::sharedTextureCache()->addImage(image);
    if (texture == nullptr) {
        engine::GELog("shop card: no tag image %s", image);
        tag->setVisible(false);
        return;
    }
    tag->setTexture(texture);
    const engine::GESize size = texture->getContentSize();
    // The rect is reset to the whole new texture so the previous picture's size neither crops nor
    // stretches it.
    tag->setTextureRect(engine::GERect(0, 0, size.width, size.height));
    tag->setVisible(true);
}

}  // namespace

TWLEquipmentShopTableViewCell::TWLEquipmentShopTableViewCell() {
    setContentSize(engine::GESize(kWidth, kHeight));
    // The layout is loaded in the constructor, so the bound members already exist when setItem is
    // first called.
    loadLayout();
}

TWLEquipmentShopTableViewCell::~TWLEquipmentShopTableViewCell() {
    // A wobbling bottle is held by its action until it is cleaned up.
    removeShopPreviews({m_pCharacterGuideLayerColor, m_pEquipPetGuideLayerColor, m_pBuyPetGuideLayerColor});
    releaseBoundMembers();
}

void TWLEquipmentShopTableViewCell::loadLayout() {
    root = SceneLayout::load(kLayoutFile, this, this, "the card stays empty").root();
}

void TWLEquipmentShopTableViewCell::releaseBoundMembers() {
    bindings().releaseMembers();
}

SceneBindingTable TWLEquipmentShopTableViewCell::bindings() {
    // Each name must match the scene file. releaseBoundMembers uses this same table, so a member
    // added here is also released. The Buy, Equip and like buttons all share one handler.
    return SceneBindingTable(this)
        .retainedMember("m_pCharacterGuideNode", m_pCharacterGuideNode)
        .retainedMember("m_pEquipPetGuideNode", m_pEquipPetGuideNode)
        .retainedMember("m_pBuyPetGuideNode", m_pBuyPetGuideNode)
        .retainedMember("m_pPriceGuideNode", m_pPriceGuideNode)
        .retainedMember("m_pEquipedGuideNode", m_pEquipedGuideNode)
        .retainedMember("m_pCharacterGuideLayerColor", m_pCharacterGuideLayerColor)
        .retainedMember("m_pEquipPetGuideLayerColor", m_pEquipPetGuideLayerColor)
        .retainedMember("m_pBuyPetGuideLayerColor", m_pBuyPetGuideLayerColor)
        .retainedMember("m_pNormalBottleSprite", m_pNormalBottleSprite)
        .retainedMember("m_pSpecialBottleSprite", m_pSpecialBottleSprite)
        .retainedMember("m_pSeparatorSprite", m_pSeparatorSprite)
        .retainedMember("m_pBuyLabelSprite", m_pBuyLabelSprite)
        .retainedMember("m_pEquipLabelSprite", m_pEquipLabelSprite)
        .retainedMember("m_pPriceCoinIconSprite", m_pPriceCoinIconSprite)
        .retainedMember("m_pPriceGemIconSprite", m_pPriceGemIconSprite)
        .retainedMember("m_pPriceFacebookIconSprite", m_pPriceFacebookIconSprite)
        .retainedMember("m_pMaskSprite", m_pMaskSprite)
        .retainedMember("m_pCharacterTag", m_pCharacterTag)
        .retainedMember("m_pPetTag", m_pPetTag)
        .retainedMember("m_pNameLabelTTF", m_pNameLabelTTF)
        .retainedMember("m_pDescriptionLabelTTF", m_pDescriptionLabelTTF)
        .retainedMember("m_pPriceLabelTTF", m_pPriceLabelTTF)
        .retainedMember("m_pMaskDescriptonLabelTTF", m_pMaskDescriptonLabelTTF)
        .retainedMember("m_pBuyButton", m_pBuyButton)
        .retainedMember("m_pEquipButton", m_pEquipButton)
        .retainedMember("m_pFacebookLikeButton", m_pFacebookLikeButton)
        .retainedMember("m_pDetailInfoButton", m_pDetailInfoButton)
        .menuItem("actionBuyButtonDidClick:", &TWLEquipmentShopTableViewCell::actionButtonDidClick)
        .menuItem("actionEquipButtonDidClick:", &TWLEquipmentShopTableViewCell::actionButtonDidClick)
        .menuItem("actionFacebookButtonDidClick:", &TWLEquipmentShopTableViewCell::actionButtonDidClick)
        .menuItem("actionDetailInfoButtonDidClick:", &TWLEquipmentShopTableViewCell::actionDetailInfoButtonDidClick);
}

// Whatever is buying, equipping or liking, every action button lands here. The delegate works out
// the action from getState; with no delegate, the press only plays the sound.
void TWLEquipmentShopTableViewCell::actionButtonDidClick(GEObject*) {
    playButtonSound();
    if (m_delegate != nullptr) {
        m_delegate->onCellButtonClicked(this);
    }
}

void TWLEquipmentShopTableViewCell::actionDetailInfoButtonDidClick(GEObject*) {
    playButtonSound();
    if (m_delegate != nullptr) {
        m_delegate->onCellDetailClicked(this);
    }
}

void TWLEquipmentShopTableViewCell::setSeparatorVisible(bool visible) {
    show(m_pSeparatorSprite, visible);
}

// The item, state and lock are stored first because showPicture, showState and the helpers they
// call read these fields, not the arguments.
void TWLEquipmentShopTableViewCell::setItem(const TWLShopStuff& stuff, int state, bool locked) {
    m_stuff = stuff;
    m_state = state;
    m_locked = locked;
    const TWLEquipmentData* record = TWLEquipmentManager::getInstance()->find(stuff.seq);
    // If no record is found, the card is still drawn: the name and description are empty, there is
    // no picture key, and the required level is 0.
    if (record == nullptr) {
        engine::GELog("shop card: item %d has no equipment record", stuff.seq);
    }
    m_name = record != nullptr ? record->name : std::string();
    m_description = record != nullptr ? record->briefDescription : std::string();
    m_resourceKey = record != nullptr ? record->resourceKey : std::string();
    m_requiredLevel = record != nullptr ? record->requiredLevel : 0;

    if (m_pNameLabelTTF != nullptr) {
        m_pNameLabelTTF->setString(m_name.c_str());
        fitWidth(m_pNameLabelTTF, kTextWidth);
    }
    if (m_pDescriptionLabelTTF != nullptr) {
        if (stuff.stuffType == TWLShopStuff::kStuffTypePet) {
            // One line for a charm, shrunk to fit.
            m_pDescriptionLabelTTF->setDimensions(engine::GESize(0, kDescriptionHeight));
            m_pDescriptionLabelTTF->setString(m_description.c_str());
            fitWidth(m_pDescriptionLabelTTF, kTextWidth);
        } else {
            // Characters wrap inside a fixed box. The scale is reset to 1 because a recycled card
            // may still carry a pet's shrink.
            m_pDescriptionLabelTTF->setDimensions(engine::GESize(kTextWidth, kDescriptionHeight));
            m_pDescriptionLabelTTF->setString(m_description.c_str());
            m_pDescriptionLabelTTF->setScale(1.0f);
        }
    }
    showPicture();
    showState();
    if (m_pDetailInfoButton != nullptr) {
        // This is set on every call, so a card that was locked for an earlier item is re-enabled
        // here.
        m_pDetailInfoButton->setEnabled(!locked);
    }
}

void TWLEquipmentShopTableViewCell::showPicture() {
    // The old preview is removed first so a recycled card does not stack previews in its boxes.
    removeShopPreviews({m_pCharacterGuideLayerColor, m_pEquipPetGuideLayerColor, m_pBuyPetGuideLayerColor});
    const bool pet = m_stuff.stuffType == TWLShopStuff::kStuffTypePet;
    // There are three cases. A character uses the character box. A pet in a bottled state uses the
    // buy-pet box with the special or normal bottle. Any other pet uses the equip-pet box.
    const bool bottled = pet && isBottledState(m_state);
    show(m_pCharacterGuideNode, !pet);
    show(m_pEquipPetGuideNode, pet && !bottled);
    show(m_pBuyPetGuideNode, bottled);
    if (bottled) {
        const bool special = isSpecialBottle(m_stuff.buyType, m_stuff.price);
        show(m_pSpecialBottleSprite, special);
        show(m_pNormalBottleSprite, !special);
        // imageContainer only records which box holds the picture; it is not retained.
        imageContainer = m_pBuyPetGuideLayerColor;
    } else {
        imageContainer = pet ? m_pEquipPetGuideLayerColor : m_pCharacterGuideLayerColor;
    }
    placeShopPreview(imageContainer, createShopPreview(m_resourceKey, pet, bottled));
}

void TWLEquipmentShopTableViewCell::showState() {
    // Buy and draw share one layout; showBuyState then dims the card further for draw.
    switch (m_state) {
        case kStateBuy:
        case kStateDraw:
            showBuyState();
            break;
        case kStateEquip:
            showEquipState();
            break;
        case kStateEquipped:
            showEquippedState();
            break;
        case kStateLike:
            showLikeState();
            break;
        default:
            engine::GELog("shop card: item %d has no state %d", m_stuff.seq, m_state);
            break;
    }
}

void TWLEquipmentShopTableViewCell::showBuyLabel() {
    if (m_pBuyLabelSprite == nullptr) {
        return;
    }
    // Pets and characters use different label frames. If the frame is missing, the sprite keeps
    // its previous frame but is still shown.
    const char* frameName =
        m_stuff.stuffType == TWLShopStuff::kStuffTypePet ? "btn_label_rescue.png" : "btn_label_recruit.png";
    if (engine::GESpriteFrame* frame =
            engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName)) {
        m_pBuyLabelSprite->setDisplayFrame(frame);
    }
    m_pBuyLabelSprite->setVisible(true);
}

void TWLEquipmentShopTableViewCell::showLockMask(engine::GEMenuItemImage* button) {
    // The mask follows m_locked, but the button is only ever disabled here. Callers enable it
    // beforehand: showBuyState and showLikeState both do. For example, a required level of 12
    // gives the text "Unlock at \nLevel 12".
    show(m_pMaskSprite, m_locked);
    show(m_pMaskDescriptonLabelTTF, m_locked);
    if (m_locked) {
        if (m_pMaskDescriptonLabelTTF != nullptr) {
            m_pMaskDescriptonLabelTTF->setString(("Unlock at \nLevel " + std::to_string(m_requiredLevel)).c_str());
        }
        if (button != nullptr) {
            button->setEnabled(false);
        }
    }
    if (m_pBuyLabelSprite != nullptr) {
        // The tint is reset to white when the item is not locked, because a recycled card may
        // still be grey.
        m_pBuyLabelSprite->setColor(m_locked ? kLockedTint : kOpenTint);
    }
}

void TWLEquipmentShopTableViewCell::showPriceLine(engine::GESprite* icon, const std::string& text) {
    show(m_pPriceGuideNode, true);
    // Only the icon passed in is shown. A null icon hides all three icons.
    for (engine::GESprite* candidate : {m_pPriceCoinIconSprite, m_pPriceGemIconSprite, m_pPriceFacebookIconSprite}) {
        show(candidate, candidate == icon);
    }
    if (m_pPriceLabelTTF == nullptr) {
        return;
    }
    // The label sits right of the icon. An icon 20 wide puts the label at x 22; with no icon it
    // sits at 2. The guide node is then widened to the label's end, for example 22 plus a 40-wide
    // label gives 62.
    const float iconWidth = icon != nullptr ? icon->getContentSize().width : 0.0f;
    m_pPriceLabelTTF->setPosition(engine::GEPoint(iconWidth + kCellPriceGap, m_pPriceLabelTTF->getPosition().y));
    m_pPriceLabelTTF->setString(text.c_str());
    if (m_pPriceGuideNode != nullptr) {
        m_pPriceGuideNode->setContentSize(
            engine::GESize(m_pPriceLabelTTF->getPosition().x + m_pPriceLabelTTF->getContentSize().width,
                           m_pPriceGuideNode->getContentSize().height));
    }
}

void TWLEquipmentShopTableViewCell::showBuyState() {
    showButton(m_pBuyButton, true, true);
    showButton(m_pEquipButton, false, false);
    show(m_pEquipLabelSprite, false);
    showButton(m_pFacebookLikeButton, false, false);
    show(m_pEquipedGuideNode, false);
    showBuyLabel();
    showLockMask(m_pBuyButton);
    // An unknown currency is logged, and the price is shown with no icon.
    engine::GESprite* icon = nullptr;
    if (m_stuff.buyType == TWLShopStuff::kBuyTypeGem) {
        icon = m_pPriceGemIconSprite;
    } else if (m_stuff.buyType == TWLShopStuff::kBuyTypeCoin) {
        icon = m_pPriceCoinIconSprite;
    } else {
        engine::GELog("shop card: item %d is priced in no known currency", m_stuff.seq);
    }
    showPriceLine(icon, formatNumberWithCommas(m_stuff.price));
    // This runs after showLockMask, so a draw card is disabled and grey even when it is not
    // locked.
    if (m_state == kStateDraw) {
        // No draw is answered by the server yet: the card is shown, but its
        // button takes no press and promises nothing.
        if (m_pBuyButton != nullptr) {
            m_pBuyButton->setEnabled(false);
        }
        if (m_pBuyLabelSprite != nullptr) {
            m_pBuyLabelSprite->setColor(kLockedTint);
        }
    }
    // Only the buy layout shows tags; every other layout hides them.
    showTags();
}

void TWLEquipmentShopTableViewCell::showLikeState() {
    showButton(m_pBuyButton, false, false);
    showButton(m_pEquipButton, false, false);
    show(m_pEquipLabelSprite, false);
    showButton(m_pFacebookLikeButton, true, true);
    show(m_pEquipedGuideNode, false);
    showBuyLabel();
    showLockMask(m_pFacebookLikeButton);
    // The like layout shows the fixed text "Like" next to the like icon in place of a price.
    showPriceLine(m_pPriceFacebookIconSprite, "Like");
    hideTags();
}

void TWLEquipmentShopTableViewCell::showEquipState() {
    showButton(m_pBuyButton, false, false);
    show(m_pBuyLabelSprite, false);
    showButton(m_pEquipButton, true, true);
    show(m_pEquipLabelSprite, true);
    showButton(m_pFacebookLikeButton, false, false);
    show(m_pEquipedGuideNode, false);
    show(m_pPriceGuideNode, false);
    // The lock mask is hidden here whatever m_locked says.
    show(m_pMaskSprite, false);
    show(m_pMaskDescriptonLabelTTF, false);
    hideTags();
}

void TWLEquipmentShopTableViewCell::showEquippedState() {
    showButton(m_pBuyButton, false, false);
    showButton(m_pEquipButton, false, false);
    showButton(m_pFacebookLikeButton, false, false);
    show(m_pBuyLabelSprite, false);
    show(m_pEquipLabelSprite, false);
    show(m_pEquipedGuideNode, true);
    show(m_pPriceGuideNode, false);
    show(m_pMaskSprite, false);
    show(m_pMaskDescriptonLabelTTF, false);
    hideTags();
}

void TWLEquipmentShopTableViewCell::showTags() {
    hideTags();
    // Tags are picked by fixed item seqs: 4 and 7 use the character tag, while 106, 108, 111 and
    // 112 use the pet tag. Any other item shows no tag.
    switch (m_stuff.seq) {
        case 4:
            showTagImage(m_pCharacterTag, kSpecialTag);
            break;
        case 7:
            showTagImage(m_pCharacterTag, kBlackTag);
            break;
        case 106:
        case 108:
            showTagImage(m_pPetTag, kSpecialTag);
            break;
        case 111:
        case 112:
            showTagImage(m_pPetTag, kBlackTag);
            break;
        default:
            break;
    }
}

void TWLEquipmentShopTableViewCell::hideTags() {
    show(m_pCharacterTag, false);
    show(m_pPetTag, false);
}

}  // namespace VRKLibrary
