/*
 * Fills the shared currency-shop screen with coin packs. The constructor passes the coin shop's
 * screen id, ad zone and title to StuffShopEventTarget. buildUI loads the layout into the world
 * layer, adds the item sprite sheet, fills the slots and finishes through the base. releaseUI
 * removes the sheet again after the base teardown.
 */
#include "game/shop/CoinShopEventTarget.h"

#include <string>

#include "engine/platform/GELog.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/shop/TWLAdColonyManager.h"
#include "game/shop/TWLShopStuffManager.h"

namespace VRKLibrary {

namespace {

constexpr char kTitle[] = "GET COINS";
constexpr char kTitleFrame[] = "label_shoptitle_coin.png";

bool isCurrency(int buyType) {
    return buyType == TWLShopStuff::kBuyTypeCoin || buyType == TWLShopStuff::kBuyTypeGem;
}

}  // namespace

CoinShopEventTarget::CoinShopEventTarget()
    : StuffShopEventTarget("coin shop", ScreenId::kCoinShop, TWLAdColonyManager::kZoneCoinShop, kTitle, "Coins") {}

void CoinShopEventTarget::buildUI() {
    beginShowing();
    loadLayout();
    // Added before fillSlots, because showSlot looks its frames up in this cache; a frame it does
    // not find leaves the slot's placeholder.
    engine::GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kItemSheet);
    fillSlots();
    finishBuildUI(kTitleFrame);
}

void CoinShopEventTarget::loadLayout() {
    root = SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the shop stays empty").root();
}

void CoinShopEventTarget::releaseUI() {
    releaseShopUI();
    engine::GESpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(kItemSheet);
}

void CoinShopEventTarget::fillSlots() {
    int unpriced = 0;
    for (const TWLShopStuff* stuff :
         TWLShopStuffManager::getInstance()->getAvailableStuffList(TWLShopStuff::kStuffTypeCoinPack)) {
        // Packs priced in anything but coins or gems get no slot; they are only counted for the
        // log line.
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
    showSlots();
}

void CoinShopEventTarget::showSlot(int slot, const TWLShopStuff& stuff) {
    // A pack with seq 3 shows the frame coin_3_shop.png.
    replaceWithFrame(m_pSlotDescriptionSprite[slot], "coin_" + std::to_string(stuff.seq) + "_shop.png");
    showSlotPrice(slot, stuff.buyType, stuff.price);
}

}  // namespace VRKLibrary
