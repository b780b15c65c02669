/*
 * Builds the lobby's boost panel, where the player chooses up to kSlotCount boosts. The
 * constructor loads the sprite sheet and the scene file, fills the boost buttons from the shop
 * catalogue, then restores the player's last choices and puts a lock over each boost above the
 * player's level. m_slotOfBoost and m_boostOfSlot mirror each other, with -1 for empty.
 * selectBoost and deselectSlot keep them, the slot buttons, the opacities, the running total and
 * the player's saved choice in step. While the node is on stage, update recolours the total each
 * frame.
 */
#include "game/screens/TWLBoostShopNode.h"

#include <string>

#include "engine/core/GEString.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/account/TWLSocialManager.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKNodeHelpers.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/screens/TWLBoostShopLockNode.h"
#include "game/screens/TWLLobbyContentSwitch.h"
#include "game/shop/TWLShopStuffManager.h"

using engine::GEObject;

namespace VRKLibrary {

namespace {

constexpr float kPanelWidth = 292.0f;
constexpr float kPanelHeight = 291.0f;
// The total is black when the player can afford it and red when short.
constexpr engine::Color3B kAffordableColour{0, 0, 0};
constexpr engine::Color3B kShortColour{255, 0, 0};

TWLSocialUser* player() {
    return TWLSocialManager::getInstance()->getMe();
}

// Null when there is no button or its normal image is not a sprite.
engine::GESprite* normalImageOf(engine::GEMenuItemImage* button) {
    return button != nullptr ? dynamic_cast<engine::GESprite*>(button->getNormalImage()) : nullptr;
}

void setOpacityOf(engine::GESprite* sprite, unsigned char opacity) {
    if (sprite != nullptr) {
        sprite->setOpacity(opacity);
    }
}

void playEquipmentSound() {
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIEquipmentButton", false);
}

const TWLEquipmentData* equipmentOf(const TWLShopStuff& stuff) {
    return TWLEquipmentManager::getInstance()->find(stuff.seq);
}

}  // namespace

TWLBoostShopNode::TWLBoostShopNode() {
    // -1 marks an empty slot and an unchosen boost; both must be set before applyPlayerState calls
    // selectBoost.
    m_slotOfBoost.fill(-1);
    m_boostOfSlot.fill(-1);
    // The sheet must be cached before setupBoostSlots builds pictures by frame name; the
    // destructor removes it again.
    engine::GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kItemSheet);
    setContentSize(engine::GESize(kPanelWidth, kPanelHeight));
    // Every later step writes to members that the file binds, and each step skips those left null.
    loadLayout();
    showDescription(kChooseText);
    for (engine::GEMenuItemImage* button : {m_pBoostShopCloseButton, m_pSelectedSlotButton[0], m_pSelectedSlotButton[1],
                                            m_pSelectedSlotButton[2]}) {
        if (button != nullptr) {
            prepareButtonImages(button);
        }
    }
    // A change of zero only writes the total (0) and its colour.
    addCost(0);
    // m_boostList must be filled first, because applyPlayerState looks boosts up in it by
    // catalogue seq.
    setupBoostSlots();
    applyPlayerState();
}

TWLBoostShopNode::~TWLBoostShopNode() {
    engine::GESpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(kItemSheet);
    // Held members are let go before the children are removed.
    releaseBoundMembers();
    removeAllChildren(true);
}

void TWLBoostShopNode::releaseBoundMembers() {
    bindings().releaseMembers();
}

void TWLBoostShopNode::onEnter() {
    // Each frame, update reruns addCost(0), so the total's colour follows whether the player can
    // afford it while funds change elsewhere.
    scheduleUpdate();
    GENode::onEnter();
}

void TWLBoostShopNode::onExit() {
    unscheduleUpdate();
    GENode::onExit();
}

void TWLBoostShopNode::update(float) {
    addCost(0);
}

void TWLBoostShopNode::loadLayout() {
    root = SceneLayout::load(kLayoutFile, this, this, "the panel stays empty").root();
}

SceneBindingTable TWLBoostShopNode::bindings() {
    SceneBindingTable table(this);
    table.retainedMember("m_pBoostShopCloseButton", m_pBoostShopCloseButton)
        .retainedMember("m_pSelectedBoostTotalCostLabelTTF", m_pSelectedBoostTotalCostLabelTTF)
        .retainedMember("m_pSelectedBoostDescriptionLabelTTF", m_pSelectedBoostDescriptionLabelTTF)
        .retainedMembers("m_pSelectedSlot", "Button", m_pSelectedSlotButton)
        .retainedMembers("m_pBoostSlot", "Button", m_pBoostSlotButton)
        .retainedMembers("m_pBoostSlot", "PriceLabelTTF", m_pBoostSlotPriceLabelTTF)
        .menuItem("actionCloseButtonDidClick:", &TWLBoostShopNode::actionCloseButtonDidClick);
    // Callback names count from 1, e.g. actionSelectedSlot2ButtonDidClick:; all share one handler,
    // which finds the sender among the buttons.
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        table.menuItem("actionSelectedSlot" + std::to_string(slot) + "ButtonDidClick:",
                       &TWLBoostShopNode::actionSelectedSlotButtonDidClick);
    }
    for (int boost = 1; boost <= kBoostCount; ++boost) {
        table.menuItem("actionBoostSlot" + std::to_string(boost) + "ButtonDidClick:",
                       &TWLBoostShopNode::actionBoostSlotButtonDidClick);
    }
    return table;
}

void TWLBoostShopNode::setupBoostSlots() {
    for (const TWLShopStuff* stuff :
         TWLShopStuffManager::getInstance()->getStuffList(TWLShopStuff::kStuffTypeBoost)) {
        // Only the catalogue's first kBoostCount boosts are taken; later ones are never shown.
        if (static_cast<int>(m_boostList.size()) == kBoostCount) {
            break;
        }
        m_boostList.push_back(*stuff);
    }
    if (static_cast<int>(m_boostList.size()) < kBoostCount) {
        engine::GELog("boost panel: the catalogue offers %d boost(s); the other buttons are hidden",
                      static_cast<int>(m_boostList.size()));
    }
    for (int boost = 0; boost < kBoostCount; ++boost) {
        engine::GEMenuItemImage* button = m_pBoostSlotButton[boost];
        engine::GELabelTTF* price = m_pBoostSlotPriceLabelTTF[boost];
        if (boost >= static_cast<int>(m_boostList.size())) {
            // No entry for the button: nothing to show or choose.
            if (button != nullptr) {
                button->setVisible(false);
                button->setEnabled(false);
            }
            if (price != nullptr) {
                price->setVisible(false);
            }
            continue;
        }
        // The button keeps this entry's address as user data, so m_boostList must not grow or
        // shrink after this point.
        TWLShopStuff& stuff = m_boostList[static_cast<std::size_t>(boost)];
        if (button != nullptr) {
            button->setUserData(&stuff);
            button->setTag(boost);
            const TWLEquipmentData* record = equipmentOf(stuff);
            // The frame name is the equipment's resource key plus "_shop.png". Without a record,
            // the button is prepared with a null picture.
            const std::string frame = record != nullptr ? record->resourceKey + "_shop.png" : std::string();
            engine::GESprite* picture =
                record != nullptr ? engine::GESprite::createWithSpriteFrameName(frame.c_str()) : nullptr;
            if (picture == nullptr) {
                engine::GELog("boost panel: no picture for boost %d", stuff.seq);
            }
            prepareButtonImages(button, picture);
        }
        if (price != nullptr) {
            price->setString(formatNumberWithCommas(stuff.price).c_str());
        }
    }
}

void TWLBoostShopNode::applyPlayerState() {
    // All slots start hidden. selectBoost treats a hidden slot as free, so this must run before
    // the restore below.
    for (engine::GEMenuItemImage* slot : m_pSelectedSlotButton) {
        if (slot != nullptr) {
            slot->setEnabled(false);
            slot->setVisible(false);
        }
    }
    TWLSocialUser* me = player();
    if (me == nullptr) {
        engine::GELog("boost panel: nobody is logged in; no choice or lock is shown");
        return;
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const int seq = me->getLastUsedMagicItemSeq(slot);
        // Seq 0 marks a slot saved as empty, as deselectSlot writes it.
        if (seq == 0) {
            continue;
        }
        for (int boost = 0; boost < static_cast<int>(m_boostList.size()); ++boost) {
            // The first unchosen boost with the saved seq takes the slot. If the same seq is saved
            // in two slots and only one such boost exists, the later slot stays empty.
            if (m_boostList[static_cast<std::size_t>(boost)].seq == seq && m_slotOfBoost[boost] < 0) {
                // selectBoost also writes the seq back to the player and adds the price to the
                // total.
                selectBoost(boost, slot);
                break;
            }
        }
    }
    for (int boost = 0; boost < static_cast<int>(m_boostList.size()); ++boost) {
        const TWLEquipmentData* record = equipmentOf(m_boostList[static_cast<std::size_t>(boost)]);
        engine::GEMenuItemImage* button = m_pBoostSlotButton[boost];
        // A lock goes only where the record, button and root exist and the player's level is below
        // the required one; level 4 against a required 6 gets a "Lv.6" lock.
        if (record == nullptr || button == nullptr || me->getLevel() >= record->requiredLevel || root == nullptr) {
            continue;
        }
        auto* lock = new TWLBoostShopLockNode(record->requiredLevel);
        lock->autorelease();
        // The button is placed by its lower left corner, where the lock goes too.
        lock->setPosition(button->getPosition());
        root->addChild(lock);
        m_lockOfBoost[boost] = lock;
        // The restore above runs first, so a boost saved earlier stays chosen even when it is
        // locked here.
        button->setEnabled(false);
        if (engine::GELabelTTF* price = m_pBoostSlotPriceLabelTTF[boost]) {
            price->setOpacity(kChosenOpacity);
        }
    }
}

engine::GENode* TWLBoostShopNode::getLockOfBoost(int boost) const {
    // Null for an index outside 0 to kBoostCount - 1 and for any boost without a lock.
    return boost >= 0 && boost < kBoostCount ? m_lockOfBoost[boost] : nullptr;
}

int TWLBoostShopNode::boostInSlot(int slot) const {
    // -1 for an empty slot or an index out of range.
    return slot >= 0 && slot < kSlotCount ? m_boostOfSlot[slot] : -1;
}

void TWLBoostShopNode::selectBoost(int boost, int slot) {
    if (boost < 0 || boost >= static_cast<int>(m_boostList.size())) {
        return;
    }
    // A negative slot asks for the first free one, meaning a bound slot button that is hidden.
    if (slot < 0) {
        for (int candidate = 0; candidate < kSlotCount; ++candidate) {
            if (m_pSelectedSlotButton[candidate] != nullptr && !m_pSelectedSlotButton[candidate]->isVisible()) {
                slot = candidate;
                break;
            }
        }
        // Three boosts are chosen already.
        if (slot < 0) {
            return;
        }
    }
    // A slot past the range gets no button, and the call then does nothing.
    engine::GEMenuItemImage* slotButton = slot < kSlotCount ? m_pSelectedSlotButton[slot] : nullptr;
    engine::GEMenuItemImage* boostButton = m_pBoostSlotButton[boost];
    if (slotButton == nullptr || boostButton == nullptr) {
        return;
    }
    m_slotOfBoost[boost] = slot;
    m_boostOfSlot[slot] = boost;
    // The slot shows copies of the boost's picture, while the boost's own picture and price dim to
    // kChosenOpacity.
    engine::GESprite* image = normalImageOf(boostButton);
    if (image != nullptr) {
        slotButton->setNormalImage(copySprite(image));
        slotButton->setSelectedImage(copySprite(image));
        prepareButtonImages(slotButton);
    }
    slotButton->setEnabled(true);
    slotButton->setVisible(true);
    setOpacityOf(image, kChosenOpacity);
    if (engine::GELabelTTF* price = m_pBoostSlotPriceLabelTTF[boost]) {
        price->setOpacity(kChosenOpacity);
    }
    const TWLShopStuff& stuff = m_boostList[static_cast<std::size_t>(boost)];
    // The price joins the running total, which also recolours it.
    addCost(stuff.price);
    const TWLEquipmentData* record = equipmentOf(stuff);
    showDescription(record != nullptr ? record->briefDescription.c_str() : "");
    slotButton->setTag(slot);
    if (TWLSocialUser* me = player()) {
        // The choice is saved per slot as the boost's seq, which applyPlayerState reads back.
        me->setLastUsedMagicItemSeq(slot, stuff.seq);
    }
}

void TWLBoostShopNode::deselectSlot(int slot) {
    // Nothing happens for a slot out of range or already empty.
    if (slot < 0 || slot >= kSlotCount || m_boostOfSlot[slot] < 0) {
        return;
    }
    if (engine::GEMenuItemImage* slotButton = m_pSelectedSlotButton[slot]) {
        slotButton->setEnabled(false);
        slotButton->setVisible(false);
    }
    const int boost = m_boostOfSlot[slot];
    // Both arrays are cleared together so they keep mirroring each other.
    m_boostOfSlot[slot] = -1;
    m_slotOfBoost[boost] = -1;
    setOpacityOf(normalImageOf(m_pBoostSlotButton[boost]), kFreeOpacity);
    if (engine::GELabelTTF* price = m_pBoostSlotPriceLabelTTF[boost]) {
        price->setOpacity(kFreeOpacity);
    }
    // Taking off the same price keeps the total equal to the sum of the chosen boosts.
    addCost(-m_boostList[static_cast<std::size_t>(boost)].price);
    showDescription(kChooseText);
    if (TWLSocialUser* me = player()) {
        me->setLastUsedMagicItemSeq(slot, 0);
    }
}

void TWLBoostShopNode::toggleBoost(int boost) {
    // The range here is the button count, not m_boostList's size; selectBoost checks the list
    // itself.
    if (boost < 0 || boost >= kBoostCount) {
        return;
    }
    if (m_slotOfBoost[boost] < 0) {
        selectBoost(boost, -1);
    } else {
        deselectSlot(m_slotOfBoost[boost]);
    }
}

bool TWLBoostShopNode::canAffordSelection() const {
    TWLSocialUser* me = player();
    // False when nobody is logged in, so the total then shows in the short colour.
    return me != nullptr && me->canAfford(TWLShopStuff::kBuyTypeCoin, m_totalCost);
}

void TWLBoostShopNode::addCost(int delta) {
    // The total is kept even without its label; only the display is skipped.
    m_totalCost += delta;
    if (m_pSelectedBoostTotalCostLabelTTF == nullptr) {
        return;
    }
    const std::string text = formatNumberWithCommas(m_totalCost);
    // The text is set only when it changes, since update calls this every frame with 0.
    if (text != m_pSelectedBoostTotalCostLabelTTF->getString()) {
        m_pSelectedBoostTotalCostLabelTTF->setString(text.c_str());
    }
    m_pSelectedBoostTotalCostLabelTTF->setColor(canAffordSelection() ? kAffordableColour : kShortColour);
}

void TWLBoostShopNode::showDescription(const char* text) {
    if (m_pSelectedBoostDescriptionLabelTTF != nullptr) {
        m_pSelectedBoostDescriptionLabelTTF->setString(text);
    }
}

void TWLBoostShopNode::actionCloseButtonDidClick(GEObject*) {
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton", false);
    // Closing switches the lobby back to its ranking view.
    TWLLobbyContentSwitch::switchLobbyTo(TWLLobbyContentSwitch::kRankingMode);
}

void TWLBoostShopNode::actionSelectedSlotButtonDidClick(GEObject* sender) {
    playEquipmentSound();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // The sender is matched by pointer against the bound slot buttons; an unmatched sender
        // only plays the sound.
        if (sender != nullptr && sender == m_pSelectedSlotButton[slot]) {
            deselectSlot(slot);
            return;
        }
    }
}

void TWLBoostShopNode::actionBoostSlotButtonDidClick(GEObject* sender) {
    playEquipmentSound();
    for (int boost = 0; boost < kBoostCount; ++boost) {
        // A chosen boost goes back and an unchosen one takes the first free slot; an unmatched
        // sender only plays the sound.
        if (sender != nullptr && sender == m_pBoostSlotButton[boost]) {
            toggleBoost(boost);
            return;
        }
    }
}

}  // namespace VRKLibrary
