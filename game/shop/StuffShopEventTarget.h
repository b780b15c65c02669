#pragma once

#include <vector>

#include "game/shop/CurrencyShopEventTarget.h"
#include "game/shop/TWLShopStuff.h"

namespace VRKLibrary {

class TWLSocialUser;

// A currency shop that sells catalogue packs for coins or gems (the coin and
// life shops): a slot asks the confirm popup (ScreenId::kShopConfirm), the
// purchase goes through the account when the player can pay and waits under
// the network overlay (ScreenId::kNetworkWait), and the server's agreement is
// reported with the done popup (ScreenId::kPurchaseDone).
class StuffShopEventTarget : public CurrencyShopEventTarget {
public:
    void onTargetPopped(VRKEventTarget* popped) override;
    // Reports the purchase once the server agreed; other answers pass. Always true.
    bool onHttpResponse(VRKHttpRequest* request) override;

    // The packs in the slots, slot 1 first: copies taken at entry, so a new
    // catalogue arriving meanwhile cannot pull them away.
    const std::vector<TWLShopStuff>& getSlotStuff() const { return m_slotStuff; }

protected:
    // title heads the shop's popups; unitName is what a pack holds ("Coins").
    StuffShopEventTarget(const char* logName, ScreenId::Value ownScreenId, int adZone, const char* title,
                         const char* unitName);

    // A new showing: nothing bound, no packs, no confirmation awaited.
    void beginShowing();
    // The packs taken at entry in their slots; the slots past them are hidden.
    void showSlots();
    virtual void showSlot(int slot, const TWLShopStuff& stuff) = 0;

    std::vector<TWLShopStuff> m_slotStuff;

private:
    void actionSlotButtonDidClick(int slot) override;
    // The slot's confirmation said Buy: the purchase, or the short wallet's way.
    void buySelectedSlot();
    // The player cannot pay for the pack: the shop of its currency opens over
    // this one (unless this is that shop), and a message over it says why.
    void onShortWallet(const TWLShopStuff& stuff, const TWLSocialUser& me);

    const char* m_title;
    const char* m_unitName;
    int m_selectedSlot = 0;
    // This shop opened the confirm popup now on the stack: only then is its answer this shop's.
    bool m_awaitingConfirmation = false;
};

}  // namespace VRKLibrary
