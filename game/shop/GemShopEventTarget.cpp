/*
 * Runs the gem shop on the layout shared with the other currency shops: buildUI loads the scene,
 * adds the item sheet, fills the four slots from the in-app item manager's gem pack list and ends
 * with the shared finishing steps. A slot press asks the manager to buy the pack with this shop as
 * listener and holds the network overlay; the completed, failed and deferred callbacks each
 * release it. The sheet added in buildUI is removed in releaseUI, so the two must stay paired.
 */
#include "game/shop/GemShopEventTarget.h"

#include <string>

#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEMessageBox.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETexture2D.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLPopupManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKNodeHelpers.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/shop/InAppStoreBridge.h"
#include "game/shop/ShopPopupSupport.h"
#include "game/shop/TWLAdColonyManager.h"
#include "game/shop/TWLShopInAppItemManager.h"
#include "game/shop/VRKInAppStoreIOS.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

namespace {

constexpr char kGemShopTitleFrame[] = "label_shoptitle_gem.png";

}  // namespace

GemShopEventTarget::GemShopEventTarget()
    : CurrencyShopEventTarget("gem shop", ScreenId::kGemShop, TWLAdColonyManager::kZoneGemShop) {}

GemShopEventTarget::~GemShopEventTarget() {
    // The shop unregisters only when the manager exists, so the manager no longer holds it as a
    // listener once it is destroyed.
    if (TWLShopInAppItemManager* items = TWLShopInAppItemManager::existingInstance()) {
        items->forgetListener(this);
    }
}

void GemShopEventTarget::buildUI() {
    releaseBoundMembers();
    root = nullptr;
    loadLayout();
    // Added before fillSlots, which swaps the description placeholders for the packs' frames.
    engine::GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kItemSheet);
    fillSlots();
    finishBuildUI(kGemShopTitleFrame);
}

void GemShopEventTarget::loadLayout() {
    root = SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the shop stays empty").root();
}

void GemShopEventTarget::releaseUI() {
    releaseShopUI();
    engine::GESpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(kItemSheet);
}

void GemShopEventTarget::fillSlots() {
    // A pointer into the manager's list, kept for slot presses and read again on every build.
    m_gemItems = &TWLShopInAppItemManager::getInstance()->getCashItemList(TWLShopCashItem::kKindGems);
    // The store state is read once; a pack's button is pressable only if the store is ready and
    // its product is enabled, and stays visible but disabled otherwise.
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
            // A cashPrice of "4.99" shows as "$4.99".
            m_pSlotPriceLabelTTF[slot]->setString(("$" + item.cashPrice).c_str());
        }
        if (button != nullptr) {
            button->setEnabled(storeReady && inAppStoreIsEnableProduct(item.productId.c_str()));
        }
    }
}

void GemShopEventTarget::actionSlotButtonDidClick(int slot) {
    // A press while closing, before any build, or on a slot beyond the list does nothing; with two
    // packs, a press on the fourth slot is ignored.
    if (isClosing() || m_gemItems == nullptr || slot < 0 ||
        slot >= static_cast<int>(m_gemItems->size())) {
        return;
    }
    const TWLShopCashItem& item = (*m_gemItems)[static_cast<std::size_t>(slot)];
    // The wait overlay is shared, and another call's end may take it down
    // before this purchase has ended: the manager refuses a press that would
    // pay again.
    if (!TWLShopInAppItemManager::getInstance()->buyCashItem(item.seq, item.productId, this)) {
        return;
    }
    // The sound and the overlay come only once the manager has accepted the purchase.
    playButtonSound();
    TWLEventTargetManager::getInstance()->networkWait().hold(this);
}

void GemShopEventTarget::onPurchaseCompleted(VRKInAppStoreItem*) {
    TWLEventTargetManager::getInstance()->networkWait().release(this);
    // Success shows the manager's message with an empty second text.
    engine::GEMessageBox(TWLShopInAppItemManager::kSuccessMessage, "");
}

void GemShopEventTarget::onPurchaseFailed(VRKInAppStoreItem*) {
    TWLEventTargetManager::getInstance()->networkWait().release(this);
}

void GemShopEventTarget::onPurchaseDeferred(VRKInAppStoreItem*) {
    // A deferred purchase also ends the wait, with no message.
    TWLEventTargetManager::getInstance()->networkWait().release(this);
}

bool GemShopEventTarget::onHttpResponse(VRKHttpRequest*) {
    // Answers are accepted without being read.
    return true;
}

}  // namespace VRKLibrary
