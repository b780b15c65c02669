#pragma once

#include <vector>

#include "game/account/TWLFacebookAppRequestDelegate.h"
#include "game/shop/CurrencyShopEventTarget.h"
#include "game/shop/TWLShopStuff.h"

namespace VRKLibrary {

class SceneBindingTable;

// Screen 38: lives for coins or gems, and free coins or gems for a rewarded
// video. The four slots show the first four life packs of the catalogue,
// offered or not. A slot asks the confirm popup (42); the lives arrive
// with the server's agreement, reported by the done popup (43). A short
// wallet sends the player on to the coin or gem shop over this one.
class LifeShopEventTarget : public CurrencyShopEventTarget, public TWLFacebookAppRequestDelegate {
public:
    static constexpr char kLayoutFile[] = "c_main_shop_life.gebi";

    LifeShopEventTarget();
    ~LifeShopEventTarget() override;

    void onTargetPopped(VRKEventTarget* popped) override;
    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;
    // The back key closes the shop as its close button does.
    void backKeyPressed() override;

    bool onHttpResponse(VRKHttpRequest* request) override;
    // The ask for lives ended: the ask button, when the screen offers it,
    // may be pressed again.
    void onAppRequestFinished(bool completed) override;
    // Plays the button sound and shrinks the shop away.
    void close();

    // The packs in the slots, slot 1 first (copies taken at entry).
    const std::vector<TWLShopStuff>& getSlotStuff() const { return m_slotStuff; }

    engine::GEMenuItemImage* m_pAskFriendsButton = nullptr;
    engine::GESprite* m_pAskFriendsDescriptionSprite = nullptr;

private:
    // The scene file's members and callbacks, each listed once (the shop's own come after).
    SceneBindingTable bindings();
    void releaseBoundMembers() override;
    void fillSlots();
    void showSlot(int slot, const TWLShopStuff& stuff);
    void buySelectedSlot();
    void actionSlotButtonDidClick(int slot) override;
    void actionAskFriendsButtonDidClick(engine::GEObject* sender);

    std::vector<TWLShopStuff> m_slotStuff;
    int m_selectedSlot = 0;
    bool m_awaitingConfirmation = false;
};

}  // namespace VRKLibrary
