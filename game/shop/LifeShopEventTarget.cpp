#include "game/shop/LifeShopEventTarget.h"

#include <string>

#include "engine/core/GERetained.h"
#include "engine/platform/GELog.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "game/account/TWLFacebookAppRequestManager.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKNodeHelpers.h"
#include "game/foundation/VRKPoppedTarget.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/shop/ShopPopupSupport.h"
#include "game/shop/TWLAdColonyManager.h"
#include "game/shop/TWLShopStuffManager.h"

using engine::GEObject;

namespace VRKLibrary {

namespace {

constexpr char kLifeShopTitle[] = "GET LIVES";
constexpr char kLifeShopTitleFrame[] = "label_shoptitle_life.png";

}  // namespace

LifeShopEventTarget::LifeShopEventTarget()
    : StuffShopEventTarget("life shop", ScreenId::kLifeShop, TWLAdColonyManager::kZoneLifeShop, kLifeShopTitle, "Lives") {
    setTouchEnabled(true);
    setKeypadEnabled(true);
}

LifeShopEventTarget::~LifeShopEventTarget() {
    engine::releaseRetained(m_pAskFriendsButton);
    engine::releaseRetained(m_pAskFriendsDescriptionSprite);
}

void LifeShopEventTarget::buildUI() {
    beginShowing();
    loadLayout();
    fillSlots();
    finishBuildUI(kLifeShopTitleFrame);
}

void LifeShopEventTarget::loadLayout() {
    root = SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the shop stays empty").root();
}

void LifeShopEventTarget::releaseUI() {
    releaseShopUI();
    TWLFacebookAppRequestManager* requests = TWLFacebookAppRequestManager::getInstance();
    if (requests->delegate == this) {
        requests->delegate = nullptr;
    }
}

SceneBindingTable LifeShopEventTarget::bindings() {
    return CurrencyShopEventTarget::bindings()
        .retainedMember("m_pAskFriendsButton", m_pAskFriendsButton)
        .retainedMember("m_pAskFriendsDescriptionSprite", m_pAskFriendsDescriptionSprite)
        .menuItem("actionAskFriendsButtonDidClick:", &LifeShopEventTarget::actionAskFriendsButtonDidClick);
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
    showSlots();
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
