#include "game/shop/CoinShopEventTarget.h"

#include <memory>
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
#include "game/account/TWLSocialManager.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLPopupManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKNodeHelpers.h"
#include "game/foundation/VRKPoppedTarget.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/net/VRKHttpGameServerRequest.h"
#include "game/shop/ShopPopupSupport.h"
#include "game/shop/ShopScreenIds.h"
#include "game/shop/TWLAdColonyManager.h"
#include "game/shop/TWLShopConfirmEventTarget.h"
#include "game/shop/TWLShopPurchaseDoneEventTarget.h"
#include "game/shop/TWLShopStuffManager.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

namespace {

constexpr char kTitle[] = "GET COINS";
constexpr char kTitleFrame[] = "label_shoptitle_coin.png";
constexpr char kCoinIconFrame[] = "shop_icon_coin.png";
constexpr char kGemIconFrame[] = "shop_icon_gem.png";
constexpr float kPriceGap = 2.0f;
constexpr engine::Color3B kReadyColour{255, 255, 255};
constexpr engine::Color3B kNotReadyColour{100, 100, 100};

TWLEventTargetManager* screens() {
    return TWLEventTargetManager::getInstance();
}

// "m_pSlot<n><part>" for slot 0 to 3.
std::string slotMemberName(int slot, const char* part) {
    return "m_pSlot" + std::to_string(slot + 1) + part;
}

bool isCurrency(int buyType) {
    return buyType == TWLShopStuff::kBuyTypeCoin || buyType == TWLShopStuff::kBuyTypeGem;
}

// The sprite of the frame takes the placeholder's place; the member then
// holds the new sprite. A frame that is missing leaves the placeholder.
void replaceWithFrame(engine::GESprite*& member, const std::string& frameName) {
    engine::GESprite* sprite = engine::GESprite::createWithSpriteFrameName(frameName.c_str());
    if (sprite == nullptr) {
        engine::GELog("coin shop: no frame %s; the placeholder stays", frameName.c_str());
        return;
    }
    if (member != nullptr) {
        replacePlaceholderNode(member, sprite);
    }
    engine::assignRetained(member, sprite);
}

}  // namespace

CoinShopEventTarget::~CoinShopEventTarget() {
    releaseBoundMembers();
}

bool CoinShopEventTarget::blocksInputBelow() {
    return true;
}

void CoinShopEventTarget::buildUI() {
    releaseBoundMembers();
    root = nullptr;
    m_slotStuff.clear();
    m_awaitingConfirmation = false;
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

void CoinShopEventTarget::loadLayout() {
    root = loadScreenLayout(kLayoutFile, this);
}

void CoinShopEventTarget::releaseUI() {
    TWLAdColonyManager* ads = TWLAdColonyManager::getInstance();
    if (ads->getDelegate() == this) {
        ads->setDelegate(nullptr);
    }
    releaseBoundMembers();
    root = nullptr;
    releaseAllObjects();
    engine::GESpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(kItemSheet);
}

void CoinShopEventTarget::releaseBoundMembers() {
    engine::releaseRetained(m_pBackgroundGEB);
    engine::releaseRetained(m_pTitleSprite);
    engine::releaseRetained(m_pShopCloseButton);
    engine::releaseRetained(m_pTableViewGuideLayerColor);
    engine::releaseRetained(m_pAdButton);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        engine::releaseRetained(m_pSlotButton[slot]);
        engine::releaseRetained(m_pSlotDescriptionSprite[slot]);
        engine::releaseRetained(m_pSlotPriceLabelTTF[slot]);
        engine::releaseRetained(m_pSlotPriceNode[slot]);
        engine::releaseRetained(m_pSlotPriceIconSprite[slot]);
    }
    engine::releaseRetained(m_pAdButtonLabelTTF);
}

bool CoinShopEventTarget::assignMemberVariable(GEObject* target, GEString* memberName, engine::GENode* node) {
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
            if (name == slotMemberName(slot, "PriceNode")) {
                engine::assignRetained(m_pSlotPriceNode[slot], node);
                return true;
            }
            if (name == slotMemberName(slot, "PriceIconSprite")) {
                engine::assignRetained(m_pSlotPriceIconSprite[slot], dynamic_cast<engine::GESprite*>(node));
                return true;
            }
        }
        return false;
    }
    return true;
}

engine::SEL_MenuHandler CoinShopEventTarget::resolveMenuItemSelector(GEObject* target, GEString* selectorName) {
    if (target != this || selectorName == nullptr) {
        return nullptr;
    }
    const std::string& name = selectorName->getString();
    if (name == "actionCloseButtonDidClick:") {
        return engine::menu_selector(&CoinShopEventTarget::actionCloseButtonDidClick);
    }
    if (name == "actionSlot1ButtonDidClick:") {
        return engine::menu_selector(&CoinShopEventTarget::actionSlot1ButtonDidClick);
    }
    if (name == "actionSlot2ButtonDidClick:") {
        return engine::menu_selector(&CoinShopEventTarget::actionSlot2ButtonDidClick);
    }
    if (name == "actionSlot3ButtonDidClick:") {
        return engine::menu_selector(&CoinShopEventTarget::actionSlot3ButtonDidClick);
    }
    if (name == "actionSlot4ButtonDidClick:") {
        return engine::menu_selector(&CoinShopEventTarget::actionSlot4ButtonDidClick);
    }
    if (name == "actionAdButtonDidClick:") {
        return engine::menu_selector(&CoinShopEventTarget::actionAdButtonDidClick);
    }
    if (name == "actionAddGemButtonDidClick:") {
        return engine::menu_selector(&CoinShopEventTarget::actionAddGemButtonDidClick);
    }
    if (name == "actionAddCoinButtonDidClick:") {
        return engine::menu_selector(&CoinShopEventTarget::actionAddCoinButtonDidClick);
    }
    if (name == "actionAddLifeButtonDidClick:") {
        return engine::menu_selector(&CoinShopEventTarget::actionAddLifeButtonDidClick);
    }
    return nullptr;
}

void CoinShopEventTarget::fillSlots() {
    int unpriced = 0;
    for (const TWLShopStuff* stuff :
         TWLShopStuffManager::getInstance()->getAvailableStuffList(TWLShopStuff::kStuffTypeCoinPack)) {
        if (!isCurrency(stuff->buyType)) {
            ++unpriced;
            continue;
        }
        // Packs past the fourth have no slot.
        if (static_cast<int>(m_slotStuff.size()) < kSlotCount) {
            m_slotStuff.push_back(*stuff);
        }
    }
    if (unpriced > 0) {
        engine::GELog("coin shop: %d coin pack(s) priced in no known currency are not offered", unpriced);
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (slot < static_cast<int>(m_slotStuff.size())) {
            showSlot(slot, m_slotStuff[static_cast<std::size_t>(slot)]);
        } else {
            hideSlot(slot);
        }
    }
}

void CoinShopEventTarget::showSlot(int slot, const TWLShopStuff& stuff) {
    replaceWithFrame(m_pSlotDescriptionSprite[slot], "coin_" + std::to_string(stuff.seq) + "_shop.png");
    replaceWithFrame(m_pSlotPriceIconSprite[slot],
                     stuff.buyType == TWLShopStuff::kBuyTypeCoin ? kCoinIconFrame : kGemIconFrame);
    engine::GELabelTTF* price = m_pSlotPriceLabelTTF[slot];
    if (price == nullptr) {
        return;
    }
    const float iconWidth =
        m_pSlotPriceIconSprite[slot] != nullptr ? m_pSlotPriceIconSprite[slot]->getContentSize().width : 0.0f;
    price->setPosition(engine::GEPoint(iconWidth + kPriceGap, price->getPosition().y));
    price->setString(formatNumberWithCommas(stuff.price).c_str());
    if (engine::GENode* line = m_pSlotPriceNode[slot]) {
        line->setContentSize(engine::GESize(price->getPosition().x + price->getContentSize().width,
                                            line->getContentSize().height));
    }
}

void CoinShopEventTarget::hideSlot(int slot) {
    if (engine::GEMenuItemImage* button = m_pSlotButton[slot]) {
        button->setVisible(false);
        button->setEnabled(false);
    }
    if (m_pSlotDescriptionSprite[slot] != nullptr) {
        m_pSlotDescriptionSprite[slot]->setVisible(false);
    }
    if (m_pSlotPriceNode[slot] != nullptr) {
        m_pSlotPriceNode[slot]->setVisible(false);
    }
}

void CoinShopEventTarget::refreshFreeVideoSlot() {
    TWLAdColonyManager* ads = TWLAdColonyManager::getInstance();
    const bool ready = ads->canPlayVideo(TWLAdColonyManager::kZoneCoinShop);
    if (m_pAdButtonLabelTTF != nullptr) {
        const int amount = ads->getRewardAmount(TWLAdColonyManager::kZoneCoinShop);
        const std::string text = "Get " + formatNumberWithCommas(amount) + " Free " +
                                 ads->getCurrencyName(TWLAdColonyManager::kZoneCoinShop) + "!";
        m_pAdButtonLabelTTF->setString(text.c_str());
        m_pAdButtonLabelTTF->setColor(ready ? kReadyColour : kNotReadyColour);
    }
    if (m_pAdButton != nullptr) {
        m_pAdButton->setEnabled(ready);
    }
}

void CoinShopEventTarget::showScreen(int screenId) {
    TWLEventTargetManager* manager = screens();
    if (!manager->isLocked()) {
        manager->pushTarget(screenId);
    }
    manager->runTargets(false);
}

void CoinShopEventTarget::actionSlotButtonDidClick(int slot) {
    if (m_animator.isClosing() || slot >= static_cast<int>(m_slotStuff.size())) {
        return;
    }
    playButtonSound();
    m_selectedSlot = slot;
    const TWLShopStuff& stuff = m_slotStuff[static_cast<std::size_t>(slot)];
    auto* confirm = dynamic_cast<TWLShopConfirmEventTarget*>(screens()->getTarget(kShopConfirmScreenId));
    if (confirm == nullptr) {
        engine::GELog("coin shop: screen %d is no purchase confirmation", kShopConfirmScreenId);
        return;
    }
    const std::string description = "Do you want to buy " + formatNumberWithCommas(stuff.qty) + " Coins for " +
                                    formatNumberWithCommas(stuff.price) + " " +
                                    (stuff.buyType == TWLShopStuff::kBuyTypeCoin ? "Coins" : "Gems") + "?";
    confirm->setTitle(kTitle);
    confirm->setDescription(description.c_str());
    m_awaitingConfirmation = true;
    showScreen(kShopConfirmScreenId);
}

void CoinShopEventTarget::onTargetPopped(VRKEventTarget* popped) {
    auto* confirm = poppedTargetAs<TWLShopConfirmEventTarget>(popped, kShopConfirmScreenId);
    // The confirmation of another shop on the stack is not this shop's.
    if (confirm == nullptr || !m_awaitingConfirmation) {
        return;
    }
    m_awaitingConfirmation = false;
    if (confirm->confirmed) {
        buySelectedSlot();
    }
}

void CoinShopEventTarget::buySelectedSlot() {
    if (m_selectedSlot < 0 || m_selectedSlot >= static_cast<int>(m_slotStuff.size())) {
        return;
    }
    const TWLShopStuff& stuff = m_slotStuff[static_cast<std::size_t>(m_selectedSlot)];
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    if (me == nullptr) {
        engine::GELog("coin shop: nobody is logged in; nothing is bought");
        return;
    }
    if (me->canAfford(stuff.buyType, stuff.price)) {
        auto listeners = std::make_unique<VRKHttpListenerList>();
        listeners->push_back(this);
        me->requestBuyStuff(stuff.seq, stuff.stuffType, stuff.price, std::move(listeners));
        showScreen(kNetworkWaitScreenId);
        return;
    }
    if (stuff.buyType == TWLShopStuff::kBuyTypeGem) {
        showScreen(kGemShopScreenId);
        TWLPopupManager::getInstance()->closeAllPopupsExcept(this);
        return;
    }
    // The player is in the coin shop already: there is no other shop to send them to.
    engine::GELog("coin shop: %d coins do not pay for pack %d", me->getCoins(), stuff.seq);
}

bool CoinShopEventTarget::onHttpResponse(VRKHttpRequest* request) {
    if (request == nullptr || request->getRequestName() != TWLSocialUser::kBuyStuffPath) {
        return true;
    }
    TWLEventTargetManager* manager = screens();
    if (!manager->isLocked()) {
        if (VRKEventTarget* wait = manager->getTarget(kNetworkWaitScreenId)) {
            manager->popTarget(wait);
        }
    }
    if (request->getResponseCode() != VRKHttpGameServerRequest::kSuccessCode) {
        // Refused: the account kept everything as it was, and so does the shop.
        return true;
    }
    auto* done = dynamic_cast<TWLShopPurchaseDoneEventTarget*>(manager->getTarget(kShopPurchaseDoneScreenId));
    if (done == nullptr) {
        engine::GELog("coin shop: screen %d is no purchase report", kShopPurchaseDoneScreenId);
        return true;
    }
    done->setTitle(kTitle);
    done->setDescription("Your purchase was successful.");
    showScreen(kShopPurchaseDoneScreenId);
    return true;
}

void CoinShopEventTarget::actionAdButtonDidClick(GEObject*) {
    if (m_animator.isClosing()) {
        return;
    }
    playButtonSound();
    TWLAdColonyManager::getInstance()->playVideo(TWLAdColonyManager::kZoneCoinShop, true, true);
}

void CoinShopEventTarget::onVideoAdStarted() {
    TWLSimpleSoundManager::getInstance()->pauseBackgroundMusic();
}

void CoinShopEventTarget::onVideoAdReward(int, const std::string&) {
    refreshFreeVideoSlot();
}

void CoinShopEventTarget::onVideoAdFinished() {
    TWLSimpleSoundManager::getInstance()->resumeBackgroundMusic();
}

void CoinShopEventTarget::switchToShop(int screenId) {
    if (m_animator.isClosing()) {
        return;
    }
    playButtonSound();
    m_nextShop = screenId;
    m_animator.beginClose(this, nullptr, this, engine::callfunc_selector(&CoinShopEventTarget::popAndShowNextShop));
}

void CoinShopEventTarget::popAndShowNextShop() {
    TWLPopupManager::getInstance()->closeAllPopups();
    popSelf();
    showScreen(m_nextShop);
}

void CoinShopEventTarget::popSelf() {
    screens()->popTarget(this);
}

void CoinShopEventTarget::actionAddGemButtonDidClick(GEObject*) {
    switchToShop(kGemShopScreenId);
}

void CoinShopEventTarget::actionAddLifeButtonDidClick(GEObject*) {
    switchToShop(kLifeShopScreenId);
}

void CoinShopEventTarget::actionAddCoinButtonDidClick(GEObject*) {
    // The player is in the coin shop already.
}

void CoinShopEventTarget::actionCloseButtonDidClick(GEObject*) {
    if (m_animator.isClosing()) {
        return;
    }
    playButtonSound();
    m_animator.beginClose(this, root, this, engine::callfunc_selector(&CoinShopEventTarget::popSelf));
}

void CoinShopEventTarget::actionSlot1ButtonDidClick(GEObject*) {
    actionSlotButtonDidClick(0);
}

void CoinShopEventTarget::actionSlot2ButtonDidClick(GEObject*) {
    actionSlotButtonDidClick(1);
}

void CoinShopEventTarget::actionSlot3ButtonDidClick(GEObject*) {
    actionSlotButtonDidClick(2);
}

void CoinShopEventTarget::actionSlot4ButtonDidClick(GEObject*) {
    actionSlotButtonDidClick(3);
}

}  // namespace VRKLibrary
