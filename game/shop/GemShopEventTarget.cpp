#include "game/shop/GemShopEventTarget.h"

#include <string>

#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETexture2D.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLPopupManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKNodeHelpers.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/shop/InAppStoreBridge.h"
#include "game/shop/ShopPopupSupport.h"
#include "game/shop/ShopScreenIds.h"
#include "game/shop/TWLAdColonyManager.h"
#include "game/shop/TWLShopInAppItemManager.h"
#include "game/shop/VRKInAppStoreIOS.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

namespace {

constexpr char kTitleFrame[] = "label_shoptitle_gem.png";
constexpr engine::Color3B kReadyColour{255, 255, 255};
constexpr engine::Color3B kNotReadyColour{100, 100, 100};

TWLEventTargetManager* screens() {
    return TWLEventTargetManager::getInstance();
}

// "m_pSlot<n><part>" for slot 0 to 3.
std::string slotMemberName(int slot, const char* part) {
    return "m_pSlot" + std::to_string(slot + 1) + part;
}

// The sprite of the frame takes the placeholder's place; the member then
// holds the new sprite. A frame that is missing leaves the placeholder.
void replaceWithFrame(engine::GESprite*& member, const std::string& frameName) {
    engine::GESprite* sprite = engine::GESprite::createWithSpriteFrameName(frameName.c_str());
    if (sprite == nullptr) {
        engine::GELog("gem shop: no frame %s; the placeholder stays", frameName.c_str());
        return;
    }
    if (member != nullptr) {
        replacePlaceholderNode(member, sprite);
    }
    engine::assignRetained(member, sprite);
}

}  // namespace

GemShopEventTarget::~GemShopEventTarget() {
    if (TWLShopInAppItemManager* items = TWLShopInAppItemManager::existingInstance()) {
        items->forgetListener(this);
    }
    releaseBoundMembers();
}

void GemShopEventTarget::buildUI() {
    releaseBoundMembers();
    root = nullptr;
    loadLayout();
    engine::GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kItemSheet);
    fillSlots();
    if (m_pBackgroundGEB != nullptr) {
        m_pBackgroundGEB->setIgnoreAnchorPointForPosition(true);
    }
    if (m_pTableViewGuideLayerColor != nullptr) {
        m_pTableViewGuideLayerColor->setVisible(false);
    }
    replaceWithFrame(m_pTitleSprite, kTitleFrame);
    TWLAdColonyManager::getInstance()->setDelegate(this);
    refreshFreeVideoSlot();
    m_animator.springOpen(root);
}

void GemShopEventTarget::loadLayout() {
    root = loadScreenLayout(kLayoutFile, this);
}

void GemShopEventTarget::releaseUI() {
    TWLAdColonyManager* ads = TWLAdColonyManager::getInstance();
    if (ads->getDelegate() == this) {
        ads->setDelegate(nullptr);
    }
    releaseBoundMembers();
    root = nullptr;
    releaseAllObjects();
    engine::GESpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(kItemSheet);
}

void GemShopEventTarget::releaseBoundMembers() {
    engine::releaseRetained(m_pBackgroundGEB);
    engine::releaseRetained(m_pTitleSprite);
    engine::releaseRetained(m_pShopCloseButton);
    engine::releaseRetained(m_pTableViewGuideLayerColor);
    engine::releaseRetained(m_pAdButton);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        engine::releaseRetained(m_pSlotButton[slot]);
        engine::releaseRetained(m_pSlotDescriptionSprite[slot]);
        engine::releaseRetained(m_pSlotPriceLabelTTF[slot]);
    }
    engine::releaseRetained(m_pAdButtonLabelTTF);
}

bool GemShopEventTarget::assignMemberVariable(GEObject* target, GEString* memberName, engine::GENode* node) {
    if (memberName == nullptr) {
        return false;
    }
    const std::string& name = memberName->getString();
    if (name == "m_pBGTileSprite") {
        // The background tile repeats pixel for pixel, whoever owns it.
        auto* tile = dynamic_cast<engine::GESprite*>(node);
        if (tile != nullptr && tile->getTexture() != nullptr) {
            tile->getTexture()->setNearestTexParameters();
        }
        return false;
    }
    if (target != this) {
        return false;
    }
    if (name == "m_pBackgroundGEB") {
        engine::assignRetained(m_pBackgroundGEB, dynamic_cast<engine::GELayer*>(node));
    } else if (name == "m_pTitleSprite") {
        engine::assignRetained(m_pTitleSprite, dynamic_cast<engine::GESprite*>(node));
    } else if (name == "m_pShopCloseButton") {
        engine::assignRetained(m_pShopCloseButton, dynamic_cast<engine::GEMenuItemImage*>(node));
    } else if (name == "m_pTableViewGuideLayerColor") {
        engine::assignRetained(m_pTableViewGuideLayerColor, dynamic_cast<engine::GELayerColor*>(node));
    } else if (name == "m_pAdButton") {
        engine::assignRetained(m_pAdButton, dynamic_cast<engine::GEMenuItemImage*>(node));
    } else if (name == "m_pAdButtonLabelTTF") {
        engine::assignRetained(m_pAdButtonLabelTTF, dynamic_cast<engine::GELabelTTF*>(node));
    } else {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (name == slotMemberName(slot, "Button")) {
                engine::assignRetained(m_pSlotButton[slot], dynamic_cast<engine::GEMenuItemImage*>(node));
                return true;
            }
            if (name == slotMemberName(slot, "DescriptionSprite")) {
                engine::assignRetained(m_pSlotDescriptionSprite[slot], dynamic_cast<engine::GESprite*>(node));
                return true;
            }
            if (name == slotMemberName(slot, "PriceLabelTTF")) {
                engine::assignRetained(m_pSlotPriceLabelTTF[slot], dynamic_cast<engine::GELabelTTF*>(node));
                return true;
            }
        }
        return false;
    }
    return true;
}

engine::SEL_MenuHandler GemShopEventTarget::resolveMenuItemSelector(GEObject* target, GEString* selectorName) {
    if (target != this || selectorName == nullptr) {
        return nullptr;
    }
    const std::string& name = selectorName->getString();
    if (name == "actionCloseButtonDidClick:") {
        return engine::menu_selector(&GemShopEventTarget::actionCloseButtonDidClick);
    }
    if (name == "actionSlot1ButtonDidClick:") {
        return engine::menu_selector(&GemShopEventTarget::actionSlot1ButtonDidClick);
    }
    if (name == "actionSlot2ButtonDidClick:") {
        return engine::menu_selector(&GemShopEventTarget::actionSlot2ButtonDidClick);
    }
    if (name == "actionSlot3ButtonDidClick:") {
        return engine::menu_selector(&GemShopEventTarget::actionSlot3ButtonDidClick);
    }
    if (name == "actionSlot4ButtonDidClick:") {
        return engine::menu_selector(&GemShopEventTarget::actionSlot4ButtonDidClick);
    }
    if (name == "actionAdButtonDidClick:") {
        return engine::menu_selector(&GemShopEventTarget::actionAdButtonDidClick);
    }
    if (name == "actionAddGemButtonDidClick:") {
        return engine::menu_selector(&GemShopEventTarget::actionAddGemButtonDidClick);
    }
    if (name == "actionAddCoinButtonDidClick:") {
        return engine::menu_selector(&GemShopEventTarget::actionAddCoinButtonDidClick);
    }
    if (name == "actionAddLifeButtonDidClick:") {
        return engine::menu_selector(&GemShopEventTarget::actionAddLifeButtonDidClick);
    }
    return nullptr;
}

void GemShopEventTarget::fillSlots() {
    m_gemItems = &TWLShopInAppItemManager::getInstance()->getCashItemList(TWLShopCashItem::kKindGems);
    const bool storeReady = inAppStoreGetState() == VRKInAppStoreIOS::kStateReady;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        engine::GEMenuItemImage* button = m_pSlotButton[slot];
        if (slot >= static_cast<int>(m_gemItems->size())) {
            // Fewer packs than slots: the rest are not offered.
            if (button != nullptr) {
                button->setVisible(false);
                button->setEnabled(false);
            }
            if (m_pSlotDescriptionSprite[slot] != nullptr) {
                m_pSlotDescriptionSprite[slot]->setVisible(false);
            }
            if (m_pSlotPriceLabelTTF[slot] != nullptr) {
                m_pSlotPriceLabelTTF[slot]->setVisible(false);
            }
            continue;
        }
        const TWLShopCashItem& item = (*m_gemItems)[static_cast<std::size_t>(slot)];
        replaceWithFrame(m_pSlotDescriptionSprite[slot], item.imgTag);
        if (m_pSlotPriceLabelTTF[slot] != nullptr) {
            m_pSlotPriceLabelTTF[slot]->setString(("$" + item.cashPrice).c_str());
        }
        if (button != nullptr) {
            button->setEnabled(storeReady && inAppStoreIsEnableProduct(item.productId.c_str()));
        }
    }
}

void GemShopEventTarget::refreshFreeVideoSlot() {
    TWLAdColonyManager* ads = TWLAdColonyManager::getInstance();
    const bool ready = ads->canPlayVideo(TWLAdColonyManager::kZoneGemShop);
    if (m_pAdButtonLabelTTF != nullptr) {
        const int amount = ads->getRewardAmount(TWLAdColonyManager::kZoneGemShop);
        const std::string text = "Get " + formatNumberWithCommas(amount) + " Free " +
                                 ads->getCurrencyName(TWLAdColonyManager::kZoneGemShop) + "!";
        m_pAdButtonLabelTTF->setString(text.c_str());
        m_pAdButtonLabelTTF->setColor(ready ? kReadyColour : kNotReadyColour);
    }
    if (m_pAdButton != nullptr) {
        m_pAdButton->setEnabled(ready);
    }
}

void GemShopEventTarget::showScreen(int screenId) {
    TWLEventTargetManager* manager = screens();
    if (!manager->isLocked()) {
        manager->pushTarget(screenId);
    }
    manager->runTargets(false);
}

void GemShopEventTarget::popNetworkWait() {
    TWLEventTargetManager* manager = screens();
    if (manager->isLocked()) {
        return;
    }
    VRKEventTarget* wait = manager->getTarget(kNetworkWaitScreenId);
    for (VRKEventTarget* shown : manager->shownTargets) {
        if (shown == wait) {
            manager->popTarget(wait);
            return;
        }
    }
}

void GemShopEventTarget::actionSlotButtonDidClick(int slot) {
    if (m_animator.isClosing() || m_gemItems == nullptr || slot < 0 ||
        slot >= static_cast<int>(m_gemItems->size())) {
        return;
    }
    playButtonSound();
    const TWLShopCashItem& item = (*m_gemItems)[static_cast<std::size_t>(slot)];
    TWLShopInAppItemManager::getInstance()->buyCashItem(item.seq, item.productId, this);
    showScreen(kNetworkWaitScreenId);
}

void GemShopEventTarget::onPurchaseCompleted(VRKInAppStoreItem*) {
    popNetworkWait();
    showMessageBox(TWLShopInAppItemManager::kSuccessMessage);
}

void GemShopEventTarget::onPurchaseFailed(VRKInAppStoreItem*) {
    popNetworkWait();
}

bool GemShopEventTarget::onHttpResponse(VRKHttpRequest*) {
    return true;
}

void GemShopEventTarget::actionAdButtonDidClick(GEObject*) {
    if (m_animator.isClosing()) {
        return;
    }
    playButtonSound();
    TWLAdColonyManager::getInstance()->playVideo(TWLAdColonyManager::kZoneGemShop, true, true);
}

void GemShopEventTarget::onVideoAdStarted() {
    TWLSimpleSoundManager::getInstance()->pauseBackgroundMusic();
}

void GemShopEventTarget::onVideoAdReward(int, const std::string&) {
    refreshFreeVideoSlot();
}

void GemShopEventTarget::onVideoAdFinished() {
    TWLSimpleSoundManager::getInstance()->resumeBackgroundMusic();
}

void GemShopEventTarget::switchToShop(int screenId) {
    if (m_animator.isClosing()) {
        return;
    }
    playButtonSound();
    m_nextShop = screenId;
    m_animator.beginClose(this, nullptr, this, engine::callfunc_selector(&GemShopEventTarget::popAndShowNextShop));
}

void GemShopEventTarget::popAndShowNextShop() {
    TWLPopupManager::getInstance()->closeAllPopups();
    popSelf();
    showScreen(m_nextShop);
}

void GemShopEventTarget::popSelf() {
    screens()->popTarget(this);
}

void GemShopEventTarget::actionAddCoinButtonDidClick(GEObject*) {
    switchToShop(kCoinShopScreenId);
}

void GemShopEventTarget::actionAddLifeButtonDidClick(GEObject*) {
    switchToShop(kLifeShopScreenId);
}

void GemShopEventTarget::actionAddGemButtonDidClick(GEObject*) {
    // The player is in the gem shop already.
}

void GemShopEventTarget::actionCloseButtonDidClick(GEObject*) {
    if (m_animator.isClosing()) {
        return;
    }
    playButtonSound();
    m_animator.beginClose(this, root, this, engine::callfunc_selector(&GemShopEventTarget::popSelf));
}

void GemShopEventTarget::actionSlot1ButtonDidClick(GEObject*) {
    actionSlotButtonDidClick(0);
}

void GemShopEventTarget::actionSlot2ButtonDidClick(GEObject*) {
    actionSlotButtonDidClick(1);
}

void GemShopEventTarget::actionSlot3ButtonDidClick(GEObject*) {
    actionSlotButtonDidClick(2);
}

void GemShopEventTarget::actionSlot4ButtonDidClick(GEObject*) {
    actionSlotButtonDidClick(3);
}

}  // namespace VRKLibrary
