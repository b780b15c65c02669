/*
 * Builds the other edition's boost shop slot panel and handles its touches. The constructor loads
 * both sprite sheets and the layout, fills the boost slots with the boosts on sale, and registers
 * with the relay. Each filled boost button carries its shop item as user data and its index as
 * tag, and updateBoostSlot turns those into the owned count and the picture. A touch goes to
 * selectButton, which moves the focus and the dimming and hands the tag to the relay.
 */
#include "game/screens/HNLBoostShopNode.h"

#include <string>

#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/account/TWLSocialManager.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKNodeHelpers.h"
#include "game/screens/HNLBoostShopManager.h"
#include "game/screens/TWLLobbyContentSwitch.h"
#include "game/shop/TWLShopStuff.h"
#include "game/shop/TWLShopStuffManager.h"

using engine::GEObject;

namespace VRKLibrary {

namespace {

constexpr float kBoostPanelWidth = 292.0f;
constexpr float kBoostPanelHeight = 291.0f;
// Where the focus effect sits against the touched card's corner.
constexpr float kFocusOffsetX = -3.0f;
constexpr float kFocusOffsetY = -2.0f;
constexpr unsigned char kFullOpacity = 255;

// Only a sprite normal image can take opacity; any other image type is left alone.
void setNormalImageOpacity(engine::GEMenuItemImage* button, unsigned char opacity) {
    if (button == nullptr) {
        return;
    }
    if (auto* image = dynamic_cast<engine::GESprite*>(button->getNormalImage())) {
        image->setOpacity(opacity);
    }
}

}  // namespace

HNLBoostShopNode::HNLBoostShopNode() {
    auto* frames = engine::GESpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile(kSheet);
    // Shared with this edition's boost panel: added here, never removed.
    frames->addSpriteFramesWithFile(kBoostPictureSheet);
    setContentSize(engine::GESize(kBoostPanelWidth, kBoostPanelHeight));
    // The layout comes before filling because fillBoostSlots writes into the buttons it binds.
    loadLayout();
    fillBoostSlots();
    HNLBoostShopManager::getInstance()->setShopNodeDelegate(this);
}

HNLBoostShopNode::~HNLBoostShopNode() {
    // The panel unhooks from the relay first, and only if no other panel has replaced it, so no
    // purchase reaches a panel that is being torn down.
    if (HNLBoostShopManager::getInstance()->getShopNodeDelegate() == this) {
        HNLBoostShopManager::getInstance()->setShopNodeDelegate(nullptr);
    }
    bindings().releaseMembers();
    removeAllChildren(true);
    // Only this panel's sheet is removed; the boost picture sheet stays in the cache.
    engine::GESpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(kSheet);
}

void HNLBoostShopNode::loadLayout() {
    root = SceneLayout::load(kLayoutFile, this, this, "the panel stays empty").root();
}

SceneBindingTable HNLBoostShopNode::bindings() {
    SceneBindingTable table(this);
    // Each array is bound by a name prefix and suffix. All slot buttons, upgrade or boost, share
    // one click action that tells them apart by the sender.
    table.retainedMember("m_pBoostShopCloseButton", m_pBoostShopCloseButton)
        .retainedMembers("m_pUpgradeSlot", "Button", m_pUpgradeSlotButton)
        .retainedMembers("m_pUpgradeSlot", "Sprite", m_pUpgradeSlotSprite)
        .retainedMembers("m_pUserUpgradeDesc", "LabelBMFont", m_pUserUpgradeDescLabelBMFont)
        .retainedMembers("m_pBoostSlot", "Button", m_pBoostSlotButton)
        .retainedMembers("m_pBoostSlot", "Sprite", m_pBoostSlotSprite)
        .retainedMembers("m_pUserBoostAmount", "LabelBMFont", m_pUserBoostAmountLabelBMFont)
        .menuItem("actionCloseButtonDidClick:", &HNLBoostShopNode::actionCloseButtonDidClick);
    // k runs from 1 to 6. For example, k = 2 binds both "actionUpgradeSlot2ButtonDidClick:" and
    // "actionBoostSlot2ButtonDidClick:", while k = 5 binds only the boost one.
    for (int k = 1; k <= kBoostSlotCount; ++k) {
        if (k <= kUpgradeSlotCount) {
            table.menuItem("actionUpgradeSlot" + std::to_string(k) + "ButtonDidClick:",
                           &HNLBoostShopNode::actionSlotButtonDidClick);
        }
        table.menuItem("actionBoostSlot" + std::to_string(k) + "ButtonDidClick:",
                       &HNLBoostShopNode::actionSlotButtonDidClick);
    }
    return table;
}

void HNLBoostShopNode::fillBoostSlots() {
    TWLShopStuffManager* catalogue = TWLShopStuffManager::getInstance();
    TWLShopStuffManager::StuffList items = catalogue->getAvailableStuffList(TWLShopStuff::kStuffTypeBoost);
    // This edition's boosts come first and the other edition's follow, and that order decides the
    // slots.
    for (TWLShopStuff* item : catalogue->getAvailableStuffList(TWLShopStuff::kStuffTypeOtherEditionBoost)) {
        items.push_back(item);
    }
    if (static_cast<int>(items.size()) > kBoostSlotCount) {
        engine::GELog("boost shop: %d boosts on sale; only the first %d are shown", static_cast<int>(items.size()),
                      kBoostSlotCount);
    }
    // Slots past the end of the list get no item and no tag, and a missing button skips its slot.
    for (int slot = 0; slot < kBoostSlotCount && slot < static_cast<int>(items.size()); ++slot) {
        engine::GEMenuItemImage* button = m_pBoostSlotButton[slot];
        if (button == nullptr) {
            continue;
        }
        button->setUserData(items[static_cast<std::size_t>(slot)]);
        // The tag is the slot index, and it is the value selectButton sends to the relay.
        button->setTag(slot);
        updateBoostSlot(slot);
    }
}

void HNLBoostShopNode::updateBoostSlot(int slot) {
    engine::GEMenuItemImage* button = m_pBoostSlotButton[slot];
    const auto* item = button != nullptr ? static_cast<const TWLShopStuff*>(button->getUserData()) : nullptr;
    if (item == nullptr) {
        return;
    }
    // The count stays zero unless getMe returns a player whose inventory has a record of this
    // item.
    int owned = 0;
    if (TWLSocialUser* me = TWLSocialManager::getInstance()->getMe()) {
        if (const TWLUserInventory::OwnedItem* record = me->getInventory()->getItemCount(item->seq)) {
            owned = record->count;
        }
    }
    if (engine::GELabelBMFont* amount = m_pUserBoostAmountLabelBMFont[slot]) {
        amount->setString(std::to_string(owned).c_str());
        // A count of zero is dimmed to the same opacity as a selected button.
        amount->setOpacity(owned > 0 ? kFullOpacity : kDimmedOpacity);
    }
    const TWLEquipmentData* equipment = TWLEquipmentManager::getInstance()->find(item->seq);
    engine::GESprite* old = m_pBoostSlotSprite[slot];
    if (equipment == nullptr || old == nullptr) {
        engine::GELog("boost shop: no picture for boost %d", item->seq);
        return;
    }
    // A boost with key "abc" looks for "abc_shop.png" in the boost picture sheet.
    const std::string frame = equipment->resourceKey + "_shop.png";
    engine::GESprite* picture = engine::GESprite::createWithSpriteFrameName(frame.c_str());
    if (picture == nullptr) {
        engine::GELog("boost shop: no frame %s", frame.c_str());
        return;
    }
    // The old placeholder is held across the swap and released after the member points at the new
    // picture.
    old->retain();
    replacePlaceholderNode(old, picture);
    engine::assignRetained(m_pBoostSlotSprite[slot], picture);
    old->release();
}

void HNLBoostShopNode::selectButton(engine::GEMenuItemImage* button) {
    // Touching the focused button again does nothing: no new focus and no relay call.
    if (button == nullptr || button == m_selectedButton) {
        return;
    }
    setNormalImageOpacity(button, kDimmedOpacity);
    const SceneLayout focusLayout = SceneLayout::load(kFocusFile, this, nullptr, "no focus on the slot");
    if (engine::GENode* focus = focusLayout.root()) {
        // The card's corner in the panel's space, wherever the panel stands
        // and however its screen scales it.
        engine::GENode* buttons = button->getParent();
        // Without a parent, the button's own position is used as it is.
        const engine::GEPoint at =
            buttons != nullptr ? convertToNodeSpace(buttons->convertToWorldSpace(button->getPosition()))
                               : button->getPosition();
        focus->setPosition(engine::GEPoint(at.x + kFocusOffsetX, at.y + kFocusOffsetY));
        addChild(focus);
        m_focusQueue.push_back(focus);
        if (engine::extension::GEBAnimationManager* timelines = focusLayout.timelines()) {
            timelines->setDelegate(this);
            timelines->playSequence("Default Timeline");
        }
    } else {
        engine::GELog("boost shop: %s could not be loaded", kFocusFile);
    }
    // The tag goes as both item and slot, so boost slot 4 calls setItem(4, 4).
    HNLBoostShopManager::getInstance()->notifyItemSelected(button->getTag(), button->getTag());
    if (m_selectedButton != nullptr) {
        setNormalImageOpacity(m_selectedButton, kFullOpacity);
    }
    // The newest effect is added before the oldest is removed, so one remains after each call. If
    // the focus failed to load, the previous effect stays.
    if (m_focusQueue.size() > 1) {
        m_focusQueue.front()->removeFromParent(true);
        m_focusQueue.pop_front();
    }
    m_selectedButton = button;
}

void HNLBoostShopNode::actionCloseButtonDidClick(GEObject*) {
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton", false);
    // Closing switches the lobby to its ranking mode.
    TWLLobbyContentSwitch::switchLobbyTo(TWLLobbyContentSwitch::kRankingMode);
}

void HNLBoostShopNode::actionSlotButtonDidClick(GEObject* sender) {
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIEquipmentButton", false);
    // A sender that is not a menu image becomes null, which selectButton ignores.
    selectButton(dynamic_cast<engine::GEMenuItemImage*>(sender));
}

}  // namespace VRKLibrary
