#pragma once

#include "game/account/TWLFacebookAppRequestDelegate.h"
#include "game/shop/StuffShopEventTarget.h"

namespace VRKLibrary {

// ScreenId::kLifeShop: lives for coins or gems, and free coins or gems for a
// rewarded video. The four slots show the first four life packs of the
// catalogue, offered or not. A slot asks the confirm popup
// (ScreenId::kShopConfirm); the lives arrive with the server's agreement,
// reported by the done popup (ScreenId::kPurchaseDone). A short wallet sends
// the player on to the coin or gem shop over this one, with a word saying why.
class LifeShopEventTarget : public StuffShopEventTarget, public TWLFacebookAppRequestDelegate {
public:
    static constexpr char kLayoutFile[] = "c_main_shop_life.gebi";

    LifeShopEventTarget();
    ~LifeShopEventTarget() override;

    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;
    // The back key closes the shop as its close button does.
    void backKeyPressed() override;

    // The ask for lives ended: the ask button, when the screen offers it,
    // may be pressed again.
    void onAppRequestFinished(bool completed) override;
    // Plays the button sound and shrinks the shop away.
    void close();

    engine::GEMenuItemImage* m_pAskFriendsButton = nullptr;
    engine::GESprite* m_pAskFriendsDescriptionSprite = nullptr;

private:
    // The shop's members and callbacks, then the life shop's own.
    SceneBindingTable bindings() override;
    void fillSlots();
    void showSlot(int slot, const TWLShopStuff& stuff) override;
    void actionAskFriendsButtonDidClick(engine::GEObject* sender);
};

}  // namespace VRKLibrary
