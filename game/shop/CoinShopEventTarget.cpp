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
#include "game/shop/ShopPopupSupport.h"
#include "game/shop/ShopScreenIds.h"
#include "game/shop/TWLAdColonyManager.h"
#include "game/shop/TWLShopConfirmEventTarget.h"
#include "game/shop/TWLShopStuffManager.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

namespace {

constexpr char kTitle[] = "GET COINS";
constexpr char kTitleFrame[] = "label_shoptitle_coin.png";

TWLEventTargetManager* screens() {
    return TWLEventTargetManager::getInstance();
}

bool isCurrency(int buyType) {
    return buyType == TWLShopStuff::kBuyTypeCoin || buyType == TWLShopStuff::kBuyTypeGem;
}

}  // namespace

CoinShopEventTarget::CoinShopEventTarget()
    : CurrencyShopEventTarget("coin shop", kCoinShopScreenId, TWLAdColonyManager::kZoneCoinShop) {}

void CoinShopEventTarget::buildUI() {
    releaseBoundMembers();
    root = nullptr;
    m_slotStuff.clear();
    m_awaitingConfirmation = false;
    loadLayout();
    engine::GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kItemSheet);
    fillSlots();
    finishBuildUI(kTitleFrame);
}

void CoinShopEventTarget::loadLayout() {
    root = loadScreenLayout(kLayoutFile, this);
}

void CoinShopEventTarget::releaseUI() {
    releaseShopUI();
    engine::GESpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(kItemSheet);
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
    showSlotPrice(slot, stuff.buyType, stuff.price);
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
    reportPurchase(request, kTitle);
    return true;
}

}  // namespace VRKLibrary
