#pragma once

#include <vector>

#include "game/shop/CurrencyShopEventTarget.h"
#include "game/shop/TWLShopCashItem.h"
#include "game/shop/VRKInAppStoreDelegate.h"

namespace VRKLibrary {

// ScreenId::kGemShop: gem packs for real money and free gems for a rewarded
// video. Four slots show the real-money catalogue's gem packs; a slot is
// enabled only when the store is ready and sells its product (decided on
// entry). A press goes straight to the purchase flow with this screen as its
// listener and waits under the network overlay (ScreenId::kNetworkWait) until
// the flow says how it ended.
class GemShopEventTarget : public CurrencyShopEventTarget, public VRKInAppStoreDelegate {
public:
    static constexpr char kLayoutFile[] = "c_main_shop_gem.gebi";
    static constexpr char kItemSheet[] = "shop_item_gem.plist";

    GemShopEventTarget();
    ~GemShopEventTarget() override;

    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;

    // The rewards' answers pass. Always true.
    bool onHttpResponse(VRKHttpRequest* request) override;
    // The server confirmed the purchase: the overlay goes and the player is told.
    void onPurchaseCompleted(VRKInAppStoreItem* item) override;
    // The store failed or the player cancelled: the overlay goes.
    void onPurchaseFailed(VRKInAppStoreItem* item) override;
    // The payment waits for somebody's approval: the overlay goes too, and the
    // shop's other buttons work meanwhile.
    void onPurchaseDeferred(VRKInAppStoreItem* item) override;

private:
    void fillSlots();
    void actionSlotButtonDidClick(int slot) override;

    // The item manager's gem list; not owned, not copied.
    const std::vector<TWLShopCashItem>* m_gemItems = nullptr;
};

}  // namespace VRKLibrary
