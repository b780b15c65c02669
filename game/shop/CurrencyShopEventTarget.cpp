#include "game/shop/CurrencyShopEventTarget.h"

#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "engine/render/GETexture2D.h"
#include "game/account/TWLSocialUser.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLPopupManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKNodeHelpers.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/net/VRKHttpGameServerRequest.h"
#include "game/shop/ShopPopupSupport.h"
#include "game/shop/TWLAdColonyManager.h"
#include "game/shop/TWLShopPurchaseDoneEventTarget.h"
#include "game/shop/TWLShopStuff.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

namespace {

constexpr char kCoinIconFrame[] = "shop_icon_coin.png";
constexpr char kGemIconFrame[] = "shop_icon_gem.png";
constexpr float kPriceGap = 2.0f;
constexpr engine::Color3B kReadyColour{255, 255, 255};
constexpr engine::Color3B kNotReadyColour{100, 100, 100};

// "m_pSlot<n><part>" for slot 0 to 3.
std::string slotMemberName(int slot, const char* part) {
    return "m_pSlot" + std::to_string(slot + 1) + part;
}

}  // namespace

CurrencyShopEventTarget::CurrencyShopEventTarget(const char* logName, int ownScreenId, int adZone)
    : m_logName(logName), m_ownScreenId(ownScreenId), m_adZone(adZone) {}

CurrencyShopEventTarget::~CurrencyShopEventTarget() {
    CurrencyShopEventTarget::releaseBoundMembers();
}

void CurrencyShopEventTarget::finishBuildUI(const char* titleFrame) {
    if (m_pBackgroundGEB != nullptr) {
        m_pBackgroundGEB->setIgnoreAnchorPointForPosition(true);
    }
    if (m_pTableViewGuideLayerColor != nullptr) {
        m_pTableViewGuideLayerColor->setVisible(false);
    }
    replaceWithFrame(m_pTitleSprite, titleFrame);
    TWLAdColonyManager::getInstance()->setDelegate(this);
    refreshFreeVideoSlot();
    m_animator.springOpen(root);
}

void CurrencyShopEventTarget::releaseShopUI() {
    TWLAdColonyManager* ads = TWLAdColonyManager::getInstance();
    if (ads->getDelegate() == this) {
        ads->setDelegate(nullptr);
    }
    releaseBoundMembers();
    root = nullptr;
    releaseAllObjects();
}

void CurrencyShopEventTarget::releaseBoundMembers() {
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

bool CurrencyShopEventTarget::assignMemberVariable(GEObject* target, GEString* memberName, engine::GENode* node) {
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

engine::SEL_MenuHandler CurrencyShopEventTarget::resolveMenuItemSelector(GEObject* target, GEString* selectorName) {
    if (target != this || selectorName == nullptr) {
        return nullptr;
    }
    const std::string& name = selectorName->getString();
    if (name == "actionCloseButtonDidClick:") {
        return engine::menu_selector(&CurrencyShopEventTarget::actionCloseButtonDidClick);
    }
    if (name == "actionSlot1ButtonDidClick:") {
        return engine::menu_selector(&CurrencyShopEventTarget::actionSlot1ButtonDidClick);
    }
    if (name == "actionSlot2ButtonDidClick:") {
        return engine::menu_selector(&CurrencyShopEventTarget::actionSlot2ButtonDidClick);
    }
    if (name == "actionSlot3ButtonDidClick:") {
        return engine::menu_selector(&CurrencyShopEventTarget::actionSlot3ButtonDidClick);
    }
    if (name == "actionSlot4ButtonDidClick:") {
        return engine::menu_selector(&CurrencyShopEventTarget::actionSlot4ButtonDidClick);
    }
    if (name == "actionAdButtonDidClick:") {
        return engine::menu_selector(&CurrencyShopEventTarget::actionAdButtonDidClick);
    }
    if (name == "actionAddGemButtonDidClick:") {
        return engine::menu_selector(&CurrencyShopEventTarget::actionAddGemButtonDidClick);
    }
    if (name == "actionAddCoinButtonDidClick:") {
        return engine::menu_selector(&CurrencyShopEventTarget::actionAddCoinButtonDidClick);
    }
    if (name == "actionAddLifeButtonDidClick:") {
        return engine::menu_selector(&CurrencyShopEventTarget::actionAddLifeButtonDidClick);
    }
    return nullptr;
}

void CurrencyShopEventTarget::replaceWithFrame(engine::GESprite*& member, const std::string& frameName) const {
    engine::GESprite* sprite = engine::GESprite::createWithSpriteFrameName(frameName.c_str());
    if (sprite == nullptr) {
        engine::GELog("%s: no frame %s; the placeholder stays", m_logName, frameName.c_str());
        return;
    }
    if (member != nullptr) {
        replacePlaceholderNode(member, sprite);
    }
    engine::assignRetained(member, sprite);
}

void CurrencyShopEventTarget::showSlotPrice(int slot, int buyType, int price) {
    replaceWithFrame(m_pSlotPriceIconSprite[slot],
                     buyType == TWLShopStuff::kBuyTypeCoin ? kCoinIconFrame : kGemIconFrame);
    engine::GELabelTTF* label = m_pSlotPriceLabelTTF[slot];
    if (label == nullptr) {
        return;
    }
    const float iconWidth =
        m_pSlotPriceIconSprite[slot] != nullptr ? m_pSlotPriceIconSprite[slot]->getContentSize().width : 0.0f;
    label->setPosition(engine::GEPoint(iconWidth + kPriceGap, label->getPosition().y));
    label->setString(formatNumberWithCommas(price).c_str());
    if (engine::GENode* line = m_pSlotPriceNode[slot]) {
        line->setContentSize(engine::GESize(label->getPosition().x + label->getContentSize().width,
                                            line->getContentSize().height));
    }
}

void CurrencyShopEventTarget::hideSlot(int slot) {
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

void CurrencyShopEventTarget::refreshFreeVideoSlot() {
    TWLAdColonyManager* ads = TWLAdColonyManager::getInstance();
    const bool ready = ads->canPlayVideo(m_adZone);
    if (m_pAdButtonLabelTTF != nullptr) {
        const int amount = ads->getRewardAmount(m_adZone);
        const std::string text =
            "Get " + formatNumberWithCommas(amount) + " Free " + ads->getCurrencyName(m_adZone) + "!";
        m_pAdButtonLabelTTF->setString(text.c_str());
        m_pAdButtonLabelTTF->setColor(ready ? kReadyColour : kNotReadyColour);
    }
    if (m_pAdButton != nullptr) {
        m_pAdButton->setEnabled(ready);
    }
}

void CurrencyShopEventTarget::reportPurchase(VRKHttpRequest* request, const char* title) const {
    if (request == nullptr || request->getRequestName() != TWLSocialUser::kBuyStuffPath) {
        return;
    }
    TWLEventTargetManager* manager = TWLEventTargetManager::getInstance();
    if (!manager->isLocked()) {
        if (VRKEventTarget* wait = manager->getTarget(ScreenId::kNetworkWait)) {
            manager->popTarget(wait);
        }
    }
    if (request->getResponseCode() != VRKHttpGameServerRequest::kSuccessCode) {
        // Refused: the account kept everything as it was, and so does the shop.
        return;
    }
    auto* done = dynamic_cast<TWLShopPurchaseDoneEventTarget*>(manager->getTarget(ScreenId::kPurchaseDone));
    if (done == nullptr) {
        engine::GELog("%s: screen %d is no purchase report", m_logName, ScreenId::kPurchaseDone);
        return;
    }
    done->setTitle(title);
    done->setDescription("Your purchase was successful.");
    showScreen(ScreenId::kPurchaseDone);
}

void CurrencyShopEventTarget::showScreen(int screenId) {
    TWLEventTargetManager* manager = TWLEventTargetManager::getInstance();
    if (!manager->isLocked()) {
        manager->pushTarget(screenId);
    }
    manager->runTargets(false);
}

void CurrencyShopEventTarget::actionAdButtonDidClick(GEObject*) {
    if (m_animator.isClosing()) {
        return;
    }
    playButtonSound();
    TWLAdColonyManager::getInstance()->playVideo(m_adZone, true, true);
}

void CurrencyShopEventTarget::onVideoAdStarted() {
    TWLSimpleSoundManager::getInstance()->pauseBackgroundMusic();
}

void CurrencyShopEventTarget::onVideoAdReward(int, const std::string&) {
    refreshFreeVideoSlot();
}

void CurrencyShopEventTarget::onVideoAdFinished() {
    TWLSimpleSoundManager::getInstance()->resumeBackgroundMusic();
}

void CurrencyShopEventTarget::switchToShop(int screenId) {
    // The player is in that shop already.
    if (screenId == m_ownScreenId) {
        return;
    }
    if (m_animator.isClosing()) {
        return;
    }
    playButtonSound();
    m_nextShop = screenId;
    m_animator.beginClose(this, nullptr, this,
                          engine::callfunc_selector(&CurrencyShopEventTarget::popAndShowNextShop));
}

void CurrencyShopEventTarget::popAndShowNextShop() {
    TWLPopupManager::getInstance()->closeAllPopups();
    popSelf();
    showScreen(m_nextShop);
}

void CurrencyShopEventTarget::popSelf() {
    TWLEventTargetManager::getInstance()->popTarget(this);
}

void CurrencyShopEventTarget::closeShop() {
    if (m_animator.isClosing()) {
        return;
    }
    playButtonSound();
    m_animator.beginClose(this, root, this, engine::callfunc_selector(&CurrencyShopEventTarget::popSelf));
}

void CurrencyShopEventTarget::actionAddGemButtonDidClick(GEObject*) {
    switchToShop(ScreenId::kGemShop);
}

void CurrencyShopEventTarget::actionAddCoinButtonDidClick(GEObject*) {
    switchToShop(ScreenId::kCoinShop);
}

void CurrencyShopEventTarget::actionAddLifeButtonDidClick(GEObject*) {
    switchToShop(ScreenId::kLifeShop);
}

void CurrencyShopEventTarget::actionCloseButtonDidClick(GEObject*) {
    closeShop();
}

void CurrencyShopEventTarget::actionSlot1ButtonDidClick(GEObject*) {
    actionSlotButtonDidClick(0);
}

void CurrencyShopEventTarget::actionSlot2ButtonDidClick(GEObject*) {
    actionSlotButtonDidClick(1);
}

void CurrencyShopEventTarget::actionSlot3ButtonDidClick(GEObject*) {
    actionSlotButtonDidClick(2);
}

void CurrencyShopEventTarget::actionSlot4ButtonDidClick(GEObject*) {
    actionSlotButtonDidClick(3);
}

}  // namespace VRKLibrary
