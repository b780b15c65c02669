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
#include "game/account/TWLFacebookAppRequestManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/foundation/SceneBindingTable.h"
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

constexpr char kTitle[] = "GET LIVES";
constexpr char kTitleFrame[] = "label_shoptitle_life.png";

TWLEventTargetManager* screens() {
    return TWLEventTargetManager::getInstance();
}

}  // namespace

LifeShopEventTarget::LifeShopEventTarget()
    : CurrencyShopEventTarget("life shop", kLifeShopScreenId, TWLAdColonyManager::kZoneLifeShop) {
    setTouchEnabled(true);
    setKeypadEnabled(true);
}

LifeShopEventTarget::~LifeShopEventTarget() {
    engine::releaseRetained(m_pAskFriendsButton);
    engine::releaseRetained(m_pAskFriendsDescriptionSprite);
}

void LifeShopEventTarget::buildUI() {
    releaseBoundMembers();
    root = nullptr;
    m_slotStuff.clear();
    m_awaitingConfirmation = false;
    loadLayout();
    fillSlots();
    finishBuildUI(kTitleFrame);
}

void LifeShopEventTarget::loadLayout() {
    root = loadScreenLayout(kLayoutFile, this);
}

void LifeShopEventTarget::releaseUI() {
    releaseShopUI();
    TWLFacebookAppRequestManager* requests = TWLFacebookAppRequestManager::getInstance();
    if (requests->delegate == this) {
        requests->delegate = nullptr;
    }
}

void LifeShopEventTarget::releaseBoundMembers() {
    CurrencyShopEventTarget::releaseBoundMembers();
    bindings().releaseMembers();
}

SceneBindingTable LifeShopEventTarget::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pAskFriendsButton", m_pAskFriendsButton)
        .retainedMember("m_pAskFriendsDescriptionSprite", m_pAskFriendsDescriptionSprite)
        .menuItem("actionAskFriendsButtonDidClick:", &LifeShopEventTarget::actionAskFriendsButtonDidClick);
}

bool LifeShopEventTarget::assignMemberVariable(GEObject* target, GEString* memberName, engine::GENode* node) {
    return bindings().assignMemberVariable(target, memberName, node) ||
           CurrencyShopEventTarget::assignMemberVariable(target, memberName, node);
}

engine::SEL_MenuHandler LifeShopEventTarget::resolveMenuItemSelector(GEObject* target, GEString* selectorName) {
    if (engine::SEL_MenuHandler handler = bindings().resolveMenuItemSelector(target, selectorName)) {
        return handler;
    }
    return CurrencyShopEventTarget::resolveMenuItemSelector(target, selectorName);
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
    showSlotPrice(slot, stuff.buyType, stuff.price);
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
    reportPurchase(request, kTitle);
    return true;
}

void LifeShopEventTarget::actionAskFriendsButtonDidClick(GEObject* sender) {
    playButtonSound();
    if (auto* button = dynamic_cast<engine::GEMenuItemImage*>(sender)) {
        button->setEnabled(false);
    }
    TWLFacebookAppRequestManager* requests = TWLFacebookAppRequestManager::getInstance();
    requests->delegate = this;
    requests->askFriendsForLives();
}

void LifeShopEventTarget::onAppRequestFinished(bool) {
    // Sent or not, the player may ask again; a hidden button stays off.
    if (m_pAskFriendsButton != nullptr && m_pAskFriendsButton->isVisible()) {
        m_pAskFriendsButton->setEnabled(true);
    }
}

void LifeShopEventTarget::backKeyPressed() {
    close();
}

void LifeShopEventTarget::close() {
    closeShop();
}

}  // namespace VRKLibrary
