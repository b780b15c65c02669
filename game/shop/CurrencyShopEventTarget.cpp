/*
 * Holds what the shop screens share: scene-file bindings, price display, the free-video button,
 * the purchase report and switching to another shop. bindings() lists every named node member and
 * button action, and releaseBoundMembers releases the members from that same list. finishBuildUI
 * runs after a subclass has loaded its layout and filled its slots: it adjusts the background,
 * swaps in the title frame, registers as the ad delegate, sets up the video button and shows the
 * root. releaseShopUI drops the ad registration and the members before clearing root.
 */
#include "game/shop/CurrencyShopEventTarget.h"

#include "engine/core/GERetained.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "game/account/TWLSocialUser.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLPopupManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKNodeHelpers.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/net/VRKHttpGameServerRequest.h"
#include "game/shop/ShopPopupSupport.h"
#include "game/shop/TWLAdColonyManager.h"
#include "game/shop/TWLShopStuff.h"

using engine::GEObject;

namespace VRKLibrary {

namespace {

constexpr char kCoinIconFrame[] = "shop_icon_coin.png";
constexpr char kGemIconFrame[] = "shop_icon_gem.png";
constexpr float kPriceGap = 2.0f;
constexpr engine::Color3B kOfferedColour{255, 255, 255};

}  // namespace

CurrencyShopEventTarget::CurrencyShopEventTarget(const char* logName, ScreenId::Value ownScreenId, int adZone)
    : m_logName(logName), m_ownScreenId(ownScreenId), m_adZone(adZone) {}

CurrencyShopEventTarget::~CurrencyShopEventTarget() {
    // The destructor also releases the members listed in bindings(), so this happens even for a
    // screen destroyed without releaseShopUI.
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
    beginShowing(root);
}

void CurrencyShopEventTarget::releaseShopUI() {
    TWLAdColonyManager* ads = TWLAdColonyManager::getInstance();
    // Another screen may have made itself the delegate since; only a registration that still
    // points at this screen is cleared, so the other screen keeps its own.
    if (ads->getDelegate() == this) {
        ads->setDelegate(nullptr);
    }
    releaseBoundMembers();
    root = nullptr;
    releaseAllObjects();
}

void CurrencyShopEventTarget::releaseBoundMembers() {
    bindings().releaseMembers();
}

SceneBindingTable CurrencyShopEventTarget::bindings() {
    // A node member missing from this table is not released by releaseBoundMembers.
    return SceneBindingTable(this)
        .preparedNodes(kBackgroundTileMembers, useNearestTexels)
        .retainedMember("m_pBackgroundGEB", m_pBackgroundGEB)
        .retainedMember("m_pTitleSprite", m_pTitleSprite)
        .retainedMember("m_pShopCloseButton", m_pShopCloseButton)
        .retainedMember("m_pTableViewGuideLayerColor", m_pTableViewGuideLayerColor)
        .retainedMember("m_pAdButton", m_pAdButton)
        .retainedMember("m_pAdButtonLabelTTF", m_pAdButtonLabelTTF)
        .retainedMembers("m_pSlot", "Button", m_pSlotButton)
        .retainedMembers("m_pSlot", "DescriptionSprite", m_pSlotDescriptionSprite)
        .retainedMembers("m_pSlot", "PriceLabelTTF", m_pSlotPriceLabelTTF)
        .retainedMembers("m_pSlot", "PriceNode", m_pSlotPriceNode)
        .retainedMembers("m_pSlot", "PriceIconSprite", m_pSlotPriceIconSprite)
        .menuItem("actionCloseButtonDidClick:", &CurrencyShopEventTarget::actionCloseButtonDidClick)
        .menuItem("actionSlot1ButtonDidClick:", &CurrencyShopEventTarget::actionSlot1ButtonDidClick)
        .menuItem("actionSlot2ButtonDidClick:", &CurrencyShopEventTarget::actionSlot2ButtonDidClick)
        .menuItem("actionSlot3ButtonDidClick:", &CurrencyShopEventTarget::actionSlot3ButtonDidClick)
        .menuItem("actionSlot4ButtonDidClick:", &CurrencyShopEventTarget::actionSlot4ButtonDidClick)
        .menuItem("actionAdButtonDidClick:", &CurrencyShopEventTarget::actionAdButtonDidClick)
        .menuItem("actionAddGemButtonDidClick:", &CurrencyShopEventTarget::actionAddGemButtonDidClick)
        .menuItem("actionAddCoinButtonDidClick:", &CurrencyShopEventTarget::actionAddCoinButtonDidClick)
        .menuItem("actionAddLifeButtonDidClick:", &CurrencyShopEventTarget::actionAddLifeButtonDidClick);
}

void CurrencyShopEventTarget::replaceWithFrame(engine::GESprite*& member, const std::string& frameName) const {
    engine::GESprite* sprite = engine::GESprite::createWithSpriteFrameName(frameName.c_str());
    if (sprite == nullptr) {
        engine::GELog("%s: no frame %s; the placeholder stays", m_logName, frameName.c_str());
        return;
    }
    // With a placeholder present, the new sprite takes its place in the scene; without one, the
    // sprite is only stored in the member and added nowhere.
    if (member != nullptr) {
        replacePlaceholderNode(member, sprite);
    }
    engine::assignRetained(member, sprite);
}

void CurrencyShopEventTarget::showSlotPrice(int slot, int buyType, int price) {
    // Coin-priced packs show the coin icon; any other buy type, gems included, shows the gem icon.
    replaceWithFrame(m_pSlotPriceIconSprite[slot],
                     buyType == TWLShopStuff::kBuyTypeCoin ? kCoinIconFrame : kGemIconFrame);
    engine::GELabelTTF* label = m_pSlotPriceLabelTTF[slot];
    if (label == nullptr) {
        return;
    }
    const float iconWidth =
        m_pSlotPriceIconSprite[slot] != nullptr ? m_pSlotPriceIconSprite[slot]->getContentSize().width : 0.0f;
    // With a 24-wide icon the label moves to x = 26. A 40-wide label then makes the price node 66
    // wide, ending at the label's right edge.
    label->setPosition(engine::GEPoint(iconWidth + kPriceGap, label->getPosition().y));
    label->setString(formatNumberWithCommas(price).c_str());
    if (engine::GENode* line = m_pSlotPriceNode[slot]) {
        line->setContentSize(engine::GESize(label->getPosition().x + label->getContentSize().width,
                                            line->getContentSize().height));
    }
}

void CurrencyShopEventTarget::hideSlot(int slot) {
    // A hidden slot is also disabled, so its invisible button takes no touch.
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
    const int amount = ads->getRewardAmount(m_adZone);
    const std::string currency = ads->getCurrencyName(m_adZone);
    // A button whose video cannot play, or pays nothing the game credits,
    // is not offered: greyed, it read "Get 0 Free !" and promised nothing.
    const bool offered = ads->canPlayVideo(m_adZone) && amount > 0 && currencyKindOfName(currency) != 0;
    if (m_pAdButtonLabelTTF != nullptr) {
        // The text is set even when the video is not offered; the label is then only hidden.
        const std::string text = "Get " + formatNumberWithCommas(amount) + " Free " + currency + "!";
        m_pAdButtonLabelTTF->setString(text.c_str());
        m_pAdButtonLabelTTF->setColor(kOfferedColour);
        m_pAdButtonLabelTTF->setVisible(offered);
    }
    if (m_pAdButton != nullptr) {
        m_pAdButton->setEnabled(offered);
        m_pAdButton->setVisible(offered);
    }
}

void CurrencyShopEventTarget::reportPurchase(VRKHttpRequest* request, const char* title) const {
    // Any request other than buy-stuff returns here, without touching the network wait.
    if (request == nullptr || request->getRequestName() != TWLSocialUser::kBuyStuffPath) {
        return;
    }
    // The wait held for this screen is released before the response code is checked, so a refused
    // purchase clears it too.
    TWLEventTargetManager::getInstance()->networkWait().release(this);
    if (request->getResponseCode() != VRKHttpGameServerRequest::kSuccessCode) {
        // Refused: the account kept everything as it was, and so does the shop.
        return;
    }
    showPurchaseDone(m_logName, title, "Your purchase was successful.");
}

void CurrencyShopEventTarget::actionAdButtonDidClick(GEObject*) {
    // Taps that arrive while the screen is closing start no video.
    if (isClosing()) {
        return;
    }
    playButtonSound();
    TWLAdColonyManager::getInstance()->playVideo(m_adZone, true, true);
}

void CurrencyShopEventTarget::onVideoAdStarted() {
    TWLSimpleSoundManager::getInstance()->pauseBackgroundMusic();
}

void CurrencyShopEventTarget::onVideoAdReward(int, const std::string&) {
    // After a reward the zone's availability and amount are read again, so the button may hide
    // itself.
    refreshFreeVideoSlot();
}

void CurrencyShopEventTarget::onVideoAdFinished() {
    TWLSimpleSoundManager::getInstance()->resumeBackgroundMusic();
}

void CurrencyShopEventTarget::switchToShop(ScreenId::Value screenId) {
    // The player is in that shop already.
    if (screenId == m_ownScreenId) {
        return;
    }
    if (isClosing()) {
        return;
    }
    playButtonSound();
    // Stored because closeOnce later calls popAndShowNextShop, which takes no argument.
    m_nextShop = screenId;
    closeOnce(nullptr, engine::callfunc_selector(&CurrencyShopEventTarget::popAndShowNextShop));
}

void CurrencyShopEventTarget::popAndShowNextShop() {
    // Popups close first, then this screen leaves the stack, and only then is the next shop shown,
    // so it opens over whatever lay under this shop.
    TWLPopupManager::getInstance()->closeAllPopups();
    popSelf();
    TWLEventTargetManager::getInstance()->showOver(m_nextShop);
}

void CurrencyShopEventTarget::closeShop() {
    closeOnPress(root);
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
    // Slot buttons 1 to 4 map to indices 0 to 3 of the slot arrays.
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
