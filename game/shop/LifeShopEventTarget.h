#pragma once

#include "game/account/TWLFacebookAppRequestDelegate.h"
#include "game/shop/StuffShopEventTarget.h"

namespace VRKLibrary {

class SceneBindingTable;

// ScreenId::kLifeShop: lives for coins or gems, and free coins or gems for a
// rewarded video. The four slots show the first four life packs of the
// catalogue, offered or not. A slot asks the confirm popup (42); the lives
// arrive with the server's agreement, reported by the done popup (43). A short
// wallet sends the player on to the coin or gem shop over this one, with a word
// saying why.
class LifeShopEventTarget : public StuffShopEventTarget, public TWLFacebookAppRequestDelegate {
public:
    static constexpr char kLayoutFile[] = "c_main_shop_life.gebi";

    LifeShopEventTarget();
    ~LifeShopEventTarget() override;

    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;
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
    // The scene file's members and callbacks, each listed once (the shop's own come after).
    SceneBindingTable bindings();
    void releaseBoundMembers() override;
    void fillSlots();
    void showSlot(int slot, const TWLShopStuff& stuff) override;
    void actionAskFriendsButtonDidClick(engine::GEObject* sender);
};

}  // namespace VRKLibrary
