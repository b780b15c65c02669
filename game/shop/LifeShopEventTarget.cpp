#include "game/shop/LifeShopEventTarget.h"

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

constexpr char kTitle[] = "GET LIVES";
constexpr char kTitleFrame[] = "label_shoptitle_life.png";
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

// The sprite of the frame takes the placeholder's place; the member then
// holds the new sprite. A frame that is missing leaves the placeholder.
void replaceWithFrame(engine::GESprite*& member, const std::string& frameName) {
    engine::GESprite* sprite = engine::GESprite::createWithSpriteFrameName(frameName.c_str());
    if (sprite == nullptr) {
        engine::GELog("life shop: no frame %s; the placeholder stays", frameName.c_str());
        return;
    }
    if (member != nullptr) {
        replacePlaceholderNode(member, sprite);
    }
    engine::assignRetained(member, sprite);
}

}  // namespace

LifeShopEventTarget::LifeShopEventTarget() {
    setTouchEnabled(true);
    setKeypadEnabled(true);
}

LifeShopEventTarget::~LifeShopEventTarget() {
    releaseBoundMembers();
}

bool LifeShopEventTarget::blocksInputBelow() {
    return true;
}

void LifeShopEventTarget::buildUI() {
    releaseBoundMembers();
    root = nullptr;
    m_slotStuff.clear();
    m_awaitingConfirmation = false;
    loadLayout();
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

void LifeShopEventTarget::loadLayout() {
    root = loadScreenLayout(kLayoutFile, this);
}

void LifeShopEventTarget::releaseUI() {
    TWLAdColonyManager* ads = TWLAdColonyManager::getInstance();
    if (ads->getDelegate() == this) {
        ads->setDelegate(nullptr);
    }
    releaseBoundMembers();
    root = nullptr;
    releaseAllObjects();
}

void LifeShopEventTarget::releaseBoundMembers() {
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
    engine::releaseRetained(m_pAskFriendsButton);
    engine::releaseRetained(m_pAskFriendsDescriptionSprite);
}

bool LifeShopEventTarget::assignMemberVariable(GEObject* target, GEString* memberName, engine::GENode* node) {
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
    } else if (name == "m_pAskFriendsButton") {
        engine::assignRetained(m_pAskFriendsButton, dynamic_cast<engine::GEMenuItemImage*>(node));
    } else if (name == "m_pAskFriendsDescriptionSprite") {
        engine::assignRetained(m_pAskFriendsDescriptionSprite, dynamic_cast<engine::GESprite*>(node));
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

engine::SEL_MenuHandler LifeShopEventTarget::resolveMenuItemSelector(GEObject* target, GEString* selectorName) {
    if (target != this || selectorName == nullptr) {
        return nullptr;
    }
    const std::string& name = selectorName->getString();
    if (name == "actionCloseButtonDidClick:") {
        return engine::menu_selector(&LifeShopEventTarget::actionCloseButtonDidClick);
    }
    if (name == "actionSlot1ButtonDidClick:") {
        return engine::menu_selector(&LifeShopEventTarget::actionSlot1ButtonDidClick);
    }
    if (name == "actionSlot2ButtonDidClick:") {
        return engine::menu_selector(&LifeShopEventTarget::actionSlot2ButtonDidClick);
    }
    if (name == "actionSlot3ButtonDidClick:") {
        return engine::menu_selector(&LifeShopEventTarget::actionSlot3ButtonDidClick);
    }
    if (name == "actionSlot4ButtonDidClick:") {
        return engine::menu_selector(&LifeShopEventTarget::actionSlot4ButtonDidClick);
    }
    if (name == "actionAdButtonDidClick:") {
        return engine::menu_selector(&LifeShopEventTarget::actionAdButtonDidClick);
    }
    if (name == "actionAddGemButtonDidClick:") {
        return engine::menu_selector(&LifeShopEventTarget::actionAddGemButtonDidClick);
    }
    if (name == "actionAddCoinButtonDidClick:") {
        return engine::menu_selector(&LifeShopEventTarget::actionAddCoinButtonDidClick);
    }
    if (name == "actionAddLifeButtonDidClick:") {
        return engine::menu_selector(&LifeShopEventTarget::actionAddLifeButtonDidClick);
    }
    if (name == "actionAskFriendsButtonDidClick:") {
        return engine::menu_selector(&LifeShopEventTarget::actionAskFriendsButtonDidClick);
    }
    return nullptr;
}

void LifeShopEventTarget::fillSlots() {
    // Every life pack, offered or not: the fourth place always sells one.
    const TWLShopStuffManager::StuffList& packs =
        TWLShopStuffManager::getInstance()->getStuffList(TWLShopStuff::kStuffTypeLifePack);
    for (const TWLShopStuff* stuff : packs) {
        if (static_cast<int>(m_slotStuff.size()) == kSlotCount) {
            break;
        }
        m_slotStuff.push_back(*stuff);
    }
    if (static_cast<int>(m_slotStuff.size()) < kSlotCount) {
        engine::GELog("life shop: the catalogue holds %d life pack(s); the other slots are hidden",
                      static_cast<int>(m_slotStuff.size()));
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (slot < static_cast<int>(m_slotStuff.size())) {
            showSlot(slot, m_slotStuff[static_cast<std::size_t>(slot)]);
        } else {
            hideSlot(slot);
        }
    }
    if (m_pAskFriendsButton != nullptr) {
        m_pAskFriendsButton->setEnabled(false);
        m_pAskFriendsButton->setVisible(false);
    }
    if (m_pAskFriendsDescriptionSprite != nullptr) {
        m_pAskFriendsDescriptionSprite->setVisible(false);
    }
}

void LifeShopEventTarget::showSlot(int slot, const TWLShopStuff& stuff) {
    if (engine::GEMenuItemImage* button = m_pSlotButton[slot]) {
        button->setVisible(true);
        button->setEnabled(true);
    }
    if (m_pSlotDescriptionSprite[slot] != nullptr) {
        m_pSlotDescriptionSprite[slot]->setVisible(true);
    }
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

void LifeShopEventTarget::hideSlot(int slot) {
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

void LifeShopEventTarget::refreshFreeVideoSlot() {
    TWLAdColonyManager* ads = TWLAdColonyManager::getInstance();
    const bool ready = ads->canPlayVideo(TWLAdColonyManager::kZoneLifeShop);
    if (m_pAdButtonLabelTTF != nullptr) {
        const int amount = ads->getRewardAmount(TWLAdColonyManager::kZoneLifeShop);
        const std::string text = "Get " + formatNumberWithCommas(amount) + " Free " +
                                 ads->getCurrencyName(TWLAdColonyManager::kZoneLifeShop) + "!";
        m_pAdButtonLabelTTF->setString(text.c_str());
        m_pAdButtonLabelTTF->setColor(ready ? kReadyColour : kNotReadyColour);
    }
    if (m_pAdButton != nullptr) {
        m_pAdButton->setEnabled(ready);
    }
}

void LifeShopEventTarget::showScreen(int screenId) {
    TWLEventTargetManager* manager = screens();
    if (!manager->isLocked()) {
        manager->pushTarget(screenId);
    }
    manager->runTargets(false);
}

void LifeShopEventTarget::actionSlotButtonDidClick(int slot) {
    if (m_animator.isClosing() || slot >= static_cast<int>(m_slotStuff.size())) {
        return;
    }
    playButtonSound();
    m_selectedSlot = slot;
    const TWLShopStuff& stuff = m_slotStuff[static_cast<std::size_t>(slot)];
    auto* confirm = dynamic_cast<TWLShopConfirmEventTarget*>(screens()->getTarget(kShopConfirmScreenId));
    if (confirm == nullptr) {
        engine::GELog("life shop: screen %d is no purchase confirmation", kShopConfirmScreenId);
        return;
    }
    const std::string description = "Do you want to buy " + formatNumberWithCommas(stuff.qty) + " Lives for " +
                                    formatNumberWithCommas(stuff.price) + " " +
                                    (stuff.buyType == TWLShopStuff::kBuyTypeCoin ? "Coins" : "Gems") + "?";
    confirm->setTitle(kTitle);
    confirm->setDescription(description.c_str());
    m_awaitingConfirmation = true;
    showScreen(kShopConfirmScreenId);
}

void LifeShopEventTarget::onTargetPopped(VRKEventTarget* popped) {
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

void LifeShopEventTarget::buySelectedSlot() {
    if (m_selectedSlot < 0 || m_selectedSlot >= static_cast<int>(m_slotStuff.size())) {
        return;
    }
    const TWLShopStuff& stuff = m_slotStuff[static_cast<std::size_t>(m_selectedSlot)];
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    if (me == nullptr) {
        engine::GELog("life shop: nobody is logged in; nothing is bought");
        return;
    }
    if (me->canAfford(stuff.buyType, stuff.price)) {
        auto listeners = std::make_unique<VRKHttpListenerList>();
        listeners->push_back(this);
        me->requestBuyStuff(stuff.seq, stuff.stuffType, stuff.price, std::move(listeners));
        showScreen(kNetworkWaitScreenId);
        return;
    }
    if (stuff.buyType == TWLShopStuff::kBuyTypeGem || stuff.buyType == TWLShopStuff::kBuyTypeCoin) {
        showScreen(stuff.buyType == TWLShopStuff::kBuyTypeGem ? kGemShopScreenId : kCoinShopScreenId);
        TWLPopupManager::getInstance()->closeAllPopupsExcept(this);
        return;
    }
    engine::GELog("life shop: pack %d is priced in no known currency", stuff.seq);
}

bool LifeShopEventTarget::onHttpResponse(VRKHttpRequest* request) {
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
        engine::GELog("life shop: screen %d is no purchase report", kShopPurchaseDoneScreenId);
        return true;
    }
    done->setTitle(kTitle);
    done->setDescription("Your purchase was successful.");
    showScreen(kShopPurchaseDoneScreenId);
    return true;
}

void LifeShopEventTarget::actionAdButtonDidClick(GEObject*) {
    if (m_animator.isClosing()) {
        return;
    }
    playButtonSound();
    TWLAdColonyManager::getInstance()->playVideo(TWLAdColonyManager::kZoneLifeShop, true, true);
}

void LifeShopEventTarget::onVideoAdStarted() {
    TWLSimpleSoundManager::getInstance()->pauseBackgroundMusic();
}

void LifeShopEventTarget::onVideoAdReward(int, const std::string&) {
    refreshFreeVideoSlot();
}

void LifeShopEventTarget::onVideoAdFinished() {
    TWLSimpleSoundManager::getInstance()->resumeBackgroundMusic();
}

void LifeShopEventTarget::switchToShop(int screenId) {
    if (m_animator.isClosing()) {
        return;
    }
    playButtonSound();
    m_nextShop = screenId;
    m_animator.beginClose(this, nullptr, this, engine::callfunc_selector(&LifeShopEventTarget::popAndShowNextShop));
}

void LifeShopEventTarget::popAndShowNextShop() {
    TWLPopupManager::getInstance()->closeAllPopups();
    popSelf();
    showScreen(m_nextShop);
}

void LifeShopEventTarget::popSelf() {
    screens()->popTarget(this);
}

void LifeShopEventTarget::actionAddGemButtonDidClick(GEObject*) {
    switchToShop(kGemShopScreenId);
}

void LifeShopEventTarget::actionAddCoinButtonDidClick(GEObject*) {
    switchToShop(kCoinShopScreenId);
}

void LifeShopEventTarget::actionAddLifeButtonDidClick(GEObject*) {
    // The player is in the life shop already.
}

void LifeShopEventTarget::actionAskFriendsButtonDidClick(GEObject* sender) {
    playButtonSound();
    if (auto* button = dynamic_cast<engine::GEMenuItemImage*>(sender)) {
        button->setEnabled(false);
    }
    // The social network's app requests are not reachable here; the button
    // is hidden on every entry, so no player gets this far.
    engine::GELog("life shop: asking friends for lives is not available");
}

void LifeShopEventTarget::actionCloseButtonDidClick(GEObject*) {
    close();
}

void LifeShopEventTarget::backKeyPressed() {
    close();
}

void LifeShopEventTarget::close() {
    if (m_animator.isClosing()) {
        return;
    }
    playButtonSound();
    m_animator.beginClose(this, root, this, engine::callfunc_selector(&LifeShopEventTarget::popSelf));
}

void LifeShopEventTarget::actionSlot1ButtonDidClick(GEObject*) {
    actionSlotButtonDidClick(0);
}

void LifeShopEventTarget::actionSlot2ButtonDidClick(GEObject*) {
    actionSlotButtonDidClick(1);
}

void LifeShopEventTarget::actionSlot3ButtonDidClick(GEObject*) {
    actionSlotButtonDidClick(2);
}

void LifeShopEventTarget::actionSlot4ButtonDidClick(GEObject*) {
    actionSlotButtonDidClick(3);
}

}  // namespace VRKLibrary
