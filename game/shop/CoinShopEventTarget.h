#pragma once

#include "game/shop/StuffShopEventTarget.h"

namespace VRKLibrary {

// ScreenId::kCoinShop: coins for gems (or coins, as the catalogue says) and
// free coins or gems for a rewarded video. Four slots show the first four coin
// packs on offer in catalogue order; fewer packs leave the rest of the slots
// hidden. A slot asks the confirm popup (ScreenId::kShopConfirm), buys through
// the account when the player can pay and reports the server's agreement with
// the done popup (ScreenId::kPurchaseDone); a short wallet says so, over the
// gem shop for a pack priced in gems.
class CoinShopEventTarget : public StuffShopEventTarget {
public:
    static constexpr char kLayoutFile[] = "c_main_shop_coin.gebi";
    static constexpr char kItemSheet[] = "shop_item_coin.plist";

    CoinShopEventTarget();

    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;

private:
    void fillSlots();
    void showSlot(int slot, const TWLShopStuff& stuff) override;
};

}  // namespace VRKLibrary
