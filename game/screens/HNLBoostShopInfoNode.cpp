/*
 * Builds and fills the other edition's boost shop info panel. The constructor loads the layout,
 * which binds the named members. It raises the picture, labels and focus above the item
 * background, puts a shine at the background's depth, and registers with the relay so that a
 * touched slot reaches setItem. setItem derives name, picture, price and kind from two numbers,
 * and refresh pushes them into whichever bound nodes exist. A purchase click goes back through the
 * relay.
 */
#include "game/screens/HNLBoostShopInfoNode.h"

#include <cstdio>

#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKNodeHelpers.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/screens/HNLBoostShopManager.h"

using engine::GEObject;

namespace VRKLibrary {

namespace {

constexpr float kPanelWidth = 240.0f;
constexpr float kPanelHeight = 270.0f;
constexpr float kPriceGap = 2.0f;
constexpr char kDescriptionFormat[] =
    "이 특별한 물약으로 게임이 끝난 후 쓰러진 페르맨을 부활시켜 그대로 한번의 기회를 더 가질 수 있게 됩니다. %d";
constexpr char kUpgradeNameFormat[] = "강화 %d";
constexpr char kBoostNameFormat[] = "부스트 %d";
constexpr char kUpgradePictureFormat[] = "boost_item_up%d.png";
constexpr char kBoostPictureFormat[] = "boost_item_bst%d.png";
constexpr char kUpgradeBackground[] = "boost_btn_upgrade.png";
constexpr char kBoostBackground[] = "boost_btn_boost.png";
constexpr char kOneMore[] = "+1";

std::string formatted(const char* format, int value) {
    // Text longer than the buffer is cut to 511 bytes by snprintf rather than overrunning it.
    char text[512];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Takes the node out of its parent (without clean-up) and puts it back with z order z.
void setZOrderOf(engine::GENode* node, int z) {
    // A node with no parent has nowhere to be put back, so it keeps its z order.
    if (node != nullptr && node->getParent() != nullptr) {
        reattachWithZOrder(node, z);
    }
}

bool isUpgrade(int kind) {
    // Kinds 5 to 7 inclusive count as upgrades, so kKindUpgrade (6) passes.
    return kind >= HNLBoostShopInfoNode::kKindUpgradeFirst && kind <= HNLBoostShopInfoNode::kKindUpgradeLast;
}

bool isBoost(int kind) {
    return kind == HNLBoostShopInfoNode::kKindBoost || kind == HNLBoostShopInfoNode::kKindOtherBoost;
}

}  // namespace

HNLBoostShopInfoNode::HNLBoostShopInfoNode() {
    // Its pictures come from the slot panel's sheet, which may be made after this panel.
    engine::GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kSheet);
    setContentSize(engine::GESize(kPanelWidth, kPanelHeight));
    // The layout is loaded first because arrangeLayers and loadShine read the members it binds.
    loadLayout();
    arrangeLayers();
    loadShine();
    // From here on, the relay's notifyItemSelected reaches setItem.
    HNLBoostShopManager::getInstance()->setInfoNodeDelegate(this);
    if (m_shineTimelines != nullptr) {
        m_shineTimelines->playSequence("Default Timeline");
    }
}

HNLBoostShopInfoNode::~HNLBoostShopInfoNode() {
    // Held members are released before the children go. The relay is cleared only if it still
    // points at this panel, since a later panel may have registered itself.
    bindings().releaseMembers();
    removeAllChildren(true);
    if (HNLBoostShopManager::getInstance()->getInfoNodeDelegate() == this) {
        HNLBoostShopManager::getInstance()->setInfoNodeDelegate(nullptr);
    }
    engine::releaseRetained(m_shineTimelines);
}

void HNLBoostShopInfoNode::loadLayout() {
    root = SceneLayout::load(kLayoutFile, this, this, "the panel stays empty").root();
}

void HNLBoostShopInfoNode::arrangeLayers() {
    // Without the background there is no depth to stack against, so nothing moves.
    if (m_pSelectedItemBGSprite == nullptr) {
        return;
    }
    // The background is at z, the picture at z+2, both descriptions at z+3 and the focus at z+4.
    const int z = m_pSelectedItemBGSprite->getZOrder();
    setZOrderOf(m_pSelectedItemSprite, z + 2);
    setZOrderOf(m_pUpgradeItemDescLabelBMFont, z + 3);
    setZOrderOf(m_pBoostItemDescLabelBMFont, z + 3);
    setZOrderOf(m_pFocusSprite, z + 4);
}

void HNLBoostShopInfoNode::loadShine() {
    const SceneLayout layout = SceneLayout::load(kShineFile, this, nullptr, "no shine behind the picture");
    engine::GENode* shine = layout.root();
    // The timelines outlive the local layout, so they are retained here and released in the
    // destructor.
    m_shineTimelines = layout.timelines();
    if (m_shineTimelines != nullptr) {
        m_shineTimelines->retain();
    }
    // The timelines are kept even when the shine cannot be placed.
    if (shine == nullptr || m_pSelectedItemBGSprite == nullptr || m_pSelectedItemBGSprite->getParent() == nullptr) {
        engine::GELog("boost shop info: no shine behind the picture");
        return;
    }
    const engine::GEPoint at = m_pSelectedItemBGSprite->getPosition();
    const engine::GESize size = m_pSelectedItemBGSprite->getContentSize();
    // The shine is offset by half the background's size: a background at (120, 150) sized 100 by
    // 80 puts the shine at (70, 110).
    shine->setPosition(engine::GEPoint(at.x - size.width / 2, at.y - size.height / 2));
    shine->setAnchorPoint(engine::GEPoint(0.5f, 0.5f));
    // The shine is added beside the background at the background's own z, below the picture at
    // z+2.
    m_pSelectedItemBGSprite->getParent()->addChild(shine, m_pSelectedItemBGSprite->getZOrder());
}

SceneBindingTable HNLBoostShopInfoNode::bindings() {
    // Maps the layout's names to these members and retains each one; releaseMembers in the
    // destructor undoes this table.
    return SceneBindingTable(this)
        .retainedMember("m_pPurchaseButton", m_pPurchaseButton)
        .retainedMember("m_pGameStartButton", m_pGameStartButton)
        .retainedMember("m_pSelectedItemBGSprite", m_pSelectedItemBGSprite)
        .retainedMember("m_pSelectedItemSprite", m_pSelectedItemSprite)
        .retainedMember("m_pFocusSprite", m_pFocusSprite)
        .retainedMember("m_pSelectedItemNameLabelTTF", m_pSelectedItemNameLabelTTF)
        .retainedMember("m_pSelectedItemDescriptionLabelTTF", m_pSelectedItemDescriptionLabelTTF)
        .retainedMember("m_pPriceGuideNode", m_pPriceGuideNode)
        .retainedMember("m_pPriceGemIconSprite", m_pPriceGemIconSprite)
        .retainedMember("m_pPriceCoinIconSprite", m_pPriceCoinIconSprite)
        .retainedMember("m_pPriceLabelTTF", m_pPriceLabelTTF)
        .retainedMember("m_pUpgradeItemDescLabelBMFont", m_pUpgradeItemDescLabelBMFont)
        .retainedMember("m_pBoostItemDescLabelBMFont", m_pBoostItemDescLabelBMFont)
        .menuItem("actionPurchaseButtonDidClick:", &HNLBoostShopInfoNode::actionPurchaseButtonDidClick)
        .menuItem("actionGameStartButtonDidClick:", &HNLBoostShopInfoNode::actionGameStartButtonDidClick);
}

void HNLBoostShopInfoNode::setItem(int item, int slot) {
    m_item = item;
    m_slot = slot;
    // Every item is sold for coins here, at 1000 per step: item 0 costs 1000 and item 4 costs
    // 5000.
    m_buyType = kBuyTypeCoin;
    m_price = (item + 1) * 1000;
    // The slot alone picks the kind: slots 0 to 2 give kKindUpgrade and any other slot gives
    // kKindBoost.
    m_kind = slot < 3 ? kKindUpgrade : kKindBoost;
    m_description = formatted(kDescriptionFormat, item);
    if (isUpgrade(m_kind)) {
        m_name = formatted(kUpgradeNameFormat, item + 1);
        m_picture = formatted(kUpgradePictureFormat, item + 1);
    } else if (isBoost(m_kind)) {
        m_name = formatted(kBoostNameFormat, item + 1);
        // Boost pictures are numbered from the item minus 2, so item 4 gives boost_item_bst2.png.
        m_picture = formatted(kBoostPictureFormat, item - 2);
    }
    refresh();
}

void HNLBoostShopInfoNode::replaceSprite(engine::GESprite*& member, const std::string& frame) {
    // The frame must already be in the sprite frame cache; a missing frame leaves the old sprite
    // showing.
    engine::GESprite* sprite = engine::GESprite::createWithSpriteFrameName(frame.c_str());
    if (sprite == nullptr) {
        engine::GELog("boost shop info: no frame %s", frame.c_str());
        return;
    }
    // With no bound member there is no placeholder to swap, so the new sprite is not attached.
    if (member == nullptr) {
        return;
    }
    engine::GESprite* old = member;
    // The old sprite is held across the swap so that it stays alive until both the placeholder
    // swap and the member reassignment are done.
    old->retain();
    replacePlaceholderNode(old, sprite);
    engine::assignRetained(member, sprite);
    old->release();
}

void HNLBoostShopInfoNode::refresh() {
    const bool upgrade = isUpgrade(m_kind);
    const bool boost = isBoost(m_kind);
    if (upgrade || boost) {
        // The background is swapped to the kind's picture and then dimmed to kBackgroundOpacity.
        replaceSprite(m_pSelectedItemBGSprite, upgrade ? kUpgradeBackground : kBoostBackground);
        if (m_pSelectedItemBGSprite != nullptr) {
            m_pSelectedItemBGSprite->setOpacity(kBackgroundOpacity);
        }
        // Only the kind's own description label is shown, and it always reads "+1".
        engine::GELabelBMFont* shown = upgrade ? m_pUpgradeItemDescLabelBMFont : m_pBoostItemDescLabelBMFont;
        engine::GELabelBMFont* hidden = upgrade ? m_pBoostItemDescLabelBMFont : m_pUpgradeItemDescLabelBMFont;
        if (hidden != nullptr) {
            hidden->setVisible(false);
        }
        if (shown != nullptr) {
            shown->setVisible(true);
            shown->setString(kOneMore);
        }
    }
    engine::GESprite* icon = nullptr;
    if (m_pPriceGemIconSprite != nullptr) {
        m_pPriceGemIconSprite->setVisible(m_buyType == kBuyTypeGem);
    }
    if (m_pPriceCoinIconSprite != nullptr) {
        m_pPriceCoinIconSprite->setVisible(m_buyType == kBuyTypeCoin);
    }
    // The price label sits just right of whichever icon the buy type shows; setItem always picks
    // coins.
    icon = m_buyType == kBuyTypeGem ? m_pPriceGemIconSprite : m_pPriceCoinIconSprite;
    if (m_pPriceLabelTTF != nullptr) {
        m_pPriceLabelTTF->setString(formatNumberWithCommas(m_price).c_str());
        // A 24-wide icon puts the label at x 26, and the guide node then spans 26 plus the label's
        // width.
        const float x = (icon != nullptr ? icon->getContentSize().width : 0.0f) + kPriceGap;
        m_pPriceLabelTTF->setPosition(engine::GEPoint(x, m_pPriceLabelTTF->getPosition().y));
        if (m_pPriceGuideNode != nullptr) {
            m_pPriceGuideNode->setContentSize(engine::GESize(x + m_pPriceLabelTTF->getContentSize().width,
                                                             m_pPriceGuideNode->getContentSize().height));
        }
    }
    if (m_pSelectedItemNameLabelTTF != nullptr) {
        m_pSelectedItemNameLabelTTF->setString(m_name.c_str());
    }
    if (m_pSelectedItemDescriptionLabelTTF != nullptr) {
        m_pSelectedItemDescriptionLabelTTF->setString(m_description.c_str());
    }
    // An item of neither kind has no picture set, so the shown picture is left as it was.
    if (!m_picture.empty()) {
        replaceSprite(m_pSelectedItemSprite, m_picture);
    }
}

void HNLBoostShopInfoNode::actionPurchaseButtonDidClick(GEObject*) {
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIEquipmentButton", false);
    // The purchase goes back through the relay to the slot panel, whose onPurchase in this edition
    // does nothing.
    HNLBoostShopManager::getInstance()->notifyPurchase(m_item, m_slot);
}

void HNLBoostShopInfoNode::actionGameStartButtonDidClick(GEObject*) {
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIEquipmentButton", false);
}

}  // namespace VRKLibrary
