/*
 * Runs the pack-buying flow of a currency shop. A slot click stores the selection and opens the
 * confirm popup with a composed question. onTargetPopped takes the answer only while
 * m_awaitingConfirmation is set. buySelectedSlot then sends the purchase and holds the network
 * overlay, or, when the player's wallet is short, opens the right currency shop and explains why.
 * The server's answer arrives in onHttpResponse and is handed to reportPurchase.
 */
#include "game/shop/StuffShopEventTarget.h"

#include <memory>
#include <string>

#include "engine/platform/GELog.h"
#include "game/account/TWLSocialManager.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLPopupManager.h"
#include "game/foundation/VRKPoppedTarget.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/shop/ShopPopupSupport.h"
#include "game/shop/TWLShopConfirmEventTarget.h"
#include "game/shop/TWLShopInAppItemManager.h"

namespace VRKLibrary {

namespace {

// What a price is counted in, as the shop's texts name it.
const char* priceUnitName(int buyType) {
    // Every price type other than coins is named "Gems".
    return buyType == TWLShopStuff::kBuyTypeCoin ? "Coins" : "Gems";
}

}  // namespace

StuffShopEventTarget::StuffShopEventTarget(const char* logName, ScreenId::Value ownScreenId, int adZone,
                                           const char* title, const char* unitName)
    : CurrencyShopEventTarget(logName, ownScreenId, adZone), m_title(title), m_unitName(unitName) {}

void StuffShopEventTarget::beginShowing() {
    releaseBoundMembers();
    root = nullptr;
    // Emptied at each showing; the subclass fills it again from the catalogue.
    m_slotStuff.clear();
    m_awaitingConfirmation = false;
}

void StuffShopEventTarget::showSlots() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Slots past the last pack are hidden, so fewer packs than kSlotCount leaves trailing
        // slots empty.
        if (slot < static_cast<int>(m_slotStuff.size())) {
            showSlot(slot, m_slotStuff[static_cast<std::size_t>(slot)]);
        } else {
            hideSlot(slot);
        }
    }
}

void StuffShopEventTarget::actionSlotButtonDidClick(int slot) {
    // Clicks during closing, and clicks on slots that hold no pack, do nothing.
    if (isClosing() || slot >= static_cast<int>(m_slotStuff.size())) {
        return;
    }
    // One purchase at a time, whichever shop started it.
    if (TWLShopInAppItemManager::getInstance()->isPurchaseUnderWay()) {
        engine::GELog("%s: a purchase is on its way; slot %d waits", logName(), slot + 1);
        return;
    }
    playButtonSound();
    m_selectedSlot = slot;
    const TWLShopStuff& stuff = m_slotStuff[static_cast<std::size_t>(slot)];
    auto* confirm =
        TWLEventTargetManager::getInstance()->getTargetAs<TWLShopConfirmEventTarget>(ScreenId::kShopConfirm);
    if (confirm == nullptr) {
        engine::GELog("%s: screen %d is no purchase confirmation", logName(), static_cast<int>(ScreenId::kShopConfirm));
        return;
    }
    // For a pack of 500 priced at 50 gems in a shop whose unit is "Coins", this reads "Do you want
    // to buy 500 Coins for 50 Gems?"
    const std::string description = "Do you want to buy " + formatNumberWithCommas(stuff.qty) + " " + m_unitName +
                                    " for " + formatNumberWithCommas(stuff.price) + " " +
                                    priceUnitName(stuff.buyType) + "?";
    confirm->setTitle(m_title);
    confirm->setDescription(description.c_str());
    // Set before the popup opens, so that its pop is recognised as this shop's.
    m_awaitingConfirmation = true;
    TWLEventTargetManager::getInstance()->showOver(ScreenId::kShopConfirm);
}

void StuffShopEventTarget::onTargetPopped(VRKEventTarget* popped) {
    auto* confirm = poppedTargetAs<TWLShopConfirmEventTarget>(popped, ScreenId::kShopConfirm);
    // The confirmation of another shop on the stack is not this shop's.
    if (confirm == nullptr || !m_awaitingConfirmation) {
        return;
    }
    // Cleared before buying, so a later pop of some other confirmation buys nothing.
    m_awaitingConfirmation = false;
    if (confirm->confirmed) {
        buySelectedSlot();
    }
}

void StuffShopEventTarget::buySelectedSlot() {
    // Checked again because beginShowing may have emptied the packs since the click.
    if (m_selectedSlot < 0 || m_selectedSlot >= static_cast<int>(m_slotStuff.size())) {
        return;
    }
    const TWLShopStuff& stuff = m_slotStuff[static_cast<std::size_t>(m_selectedSlot)];
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    if (me == nullptr) {
        engine::GELog("%s: nobody is logged in; nothing is bought", logName());
        return;
    }
    if (!me->canAfford(stuff.buyType, stuff.price)) {
        onShortWallet(stuff, *me);
        return;
    }
    // This shop is the only listener, so its onHttpResponse receives the answer.
    auto listeners = std::make_unique<VRKHttpListenerList>();
    listeners->push_back(this);
    me->requestBuyStuff(stuff.seq, stuff.stuffType, stuff.price, std::move(listeners));
    // Held only after the request has gone out; failures earlier in this method show no overlay.
    TWLEventTargetManager::getInstance()->networkWait().hold(this);
}

void StuffShopEventTarget::onShortWallet(const TWLShopStuff& stuff, const TWLSocialUser& me) {
    if (stuff.buyType != TWLShopStuff::kBuyTypeCoin && stuff.buyType != TWLShopStuff::kBuyTypeGem) {
        engine::GELog("%s: pack %d is priced in no known currency", logName(), stuff.seq);
        return;
    }
    const ScreenId::Value currencyShop =
        stuff.buyType == TWLShopStuff::kBuyTypeGem ? ScreenId::kGemShop : ScreenId::kCoinShop;
    // A coin pack priced in coins: the player is in the coin shop already.
    if (currencyShop != ownScreenId()) {
        TWLEventTargetManager::getInstance()->showOver(currencyShop);
        // Runs after the new shop is shown, and leaves only this screen's popups in place.
        TWLPopupManager::getInstance()->closeAllPopupsExcept(this);
    }
    // Compared in the same currency as the price.
    const int held = stuff.buyType == TWLShopStuff::kBuyTypeGem ? me.getGems() : me.getCoins();
    // Without a word the player could not tell why another shop opened, or why nothing was bought.
    const std::string message = std::string("Not enough ") + priceUnitName(stuff.buyType) + ": this pack costs " +
                                formatNumberWithCommas(stuff.price) + " and you have " + formatNumberWithCommas(held) +
                                ".";
    showPurchaseDone(logName(), m_title, message.c_str());
}

bool StuffShopEventTarget::onHttpResponse(VRKHttpRequest* request) {
    reportPurchase(request, m_title);
    // Always true, whatever reportPurchase made of the answer.
    return true;
}

}  // namespace VRKLibrary
