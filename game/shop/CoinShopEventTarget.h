#pragma once

#include <vector>

#include "game/shop/CurrencyShopEventTarget.h"
#include "game/shop/TWLShopStuff.h"

namespace VRKLibrary {

// Screen 36: coins for gems (or coins, as the catalogue says) and free coins
// or gems for a rewarded video. Four slots show the first four coin packs on
// offer in catalogue order; fewer packs leave the rest of the slots hidden.
// A slot asks the confirm popup (42), buys through the account when the
// player can pay and reports the server's agreement with the done popup (43);
// a short wallet sends the player on to the gem shop.
class CoinShopEventTarget : public CurrencyShopEventTarget {
public:
    static constexpr char kLayoutFile[] = "c_main_shop_coin.gebi";
    static constexpr char kItemSheet[] = "shop_item_coin.plist";

    CoinShopEventTarget();

    void onTargetPopped(VRKEventTarget* popped) override;
    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;

    // Reports the purchase once the server agreed; other answers pass. Always true.
    bool onHttpResponse(VRKHttpRequest* request) override;

    // The packs in the slots, slot 1 first: copies taken at entry, so a new
    // catalogue arriving meanwhile cannot pull them away.
    const std::vector<TWLShopStuff>& getSlotStuff() const { return m_slotStuff; }

private:
    void fillSlots();
    void showSlot(int slot, const TWLShopStuff& stuff);
    // The slot's confirmation said Buy: the purchase, or the gem shop for a short wallet.
    void buySelectedSlot();
    void actionSlotButtonDidClick(int slot) override;

    std::vector<TWLShopStuff> m_slotStuff;
    int m_selectedSlot = 0;
    // This shop opened the confirm popup now on the stack: only then is its answer this shop's.
    bool m_awaitingConfirmation = false;
};

}  // namespace VRKLibrary
