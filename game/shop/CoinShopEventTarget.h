#pragma once

#include <array>
#include <vector>

#include "game/foundation/BlankET.h"
#include "game/foundation/VRKAdColonyDelegate.h"
#include "game/foundation/VRKPopupAnimator.h"
#include "game/net/VRKHttpResponseInterface.h"
#include "game/shop/TWLShopStuff.h"

namespace engine {
class GELabelTTF;
class GELayer;
class GELayerColor;
class GEMenuItemImage;
class GESprite;
}  // namespace engine

namespace VRKLibrary {

// Screen 36: coins for gems (or coins, as the catalogue says) and free coins
// or gems for a rewarded video. Four slots show the first four coin packs on
// offer in catalogue order; fewer packs leave the rest of the slots hidden.
// A slot asks the confirm popup (42), buys through the account when the
// player can pay and reports the server's agreement with the done popup (43);
// a short wallet sends the player on to the gem shop.
class CoinShopEventTarget : public BlankET,
                            public VRKHttpResponseInterface,
                            public engine::VRKAdColonyDelegate {
public:
    static constexpr char kLayoutFile[] = "c_main_shop_coin.gebi";
    static constexpr char kItemSheet[] = "shop_item_coin.plist";
    static constexpr int kSlotCount = 4;

    CoinShopEventTarget() = default;
    ~CoinShopEventTarget() override;

    void onTargetPopped(VRKEventTarget* popped) override;
    bool blocksInputBelow() override;
    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;

    // Reports the purchase once the server agreed; other answers pass. Always true.
    bool onHttpResponse(VRKHttpRequest* request) override;
    // The video-ad manager has taken the reward; the free-video slot is read again.
    void onVideoAdReward(int amount, const std::string& currencyName) override;
    void onVideoAdStarted() override;
    void onVideoAdFinished() override;

    // The packs in the slots, slot 1 first: copies taken at entry, so a new
    // catalogue arriving meanwhile cannot pull them away.
    const std::vector<TWLShopStuff>& getSlotStuff() const { return m_slotStuff; }

    // Not held: the content layer owns it.
    engine::GENode* root = nullptr;
    // Bound from the scene file while shown; each holds a reference.
    engine::GELayer* m_pBackgroundGEB = nullptr;
    engine::GESprite* m_pTitleSprite = nullptr;
    engine::GEMenuItemImage* m_pShopCloseButton = nullptr;
    engine::GELayerColor* m_pTableViewGuideLayerColor = nullptr;
    engine::GEMenuItemImage* m_pAdButton = nullptr;
    std::array<engine::GEMenuItemImage*, kSlotCount> m_pSlotButton{};
    std::array<engine::GESprite*, kSlotCount> m_pSlotDescriptionSprite{};
    std::array<engine::GELabelTTF*, kSlotCount> m_pSlotPriceLabelTTF{};
    std::array<engine::GENode*, kSlotCount> m_pSlotPriceNode{};
    std::array<engine::GESprite*, kSlotCount> m_pSlotPriceIconSprite{};
    engine::GELabelTTF* m_pAdButtonLabelTTF = nullptr;

private:
    void releaseBoundMembers();
    void fillSlots();
    void showSlot(int slot, const TWLShopStuff& stuff);
    void hideSlot(int slot);
    void refreshFreeVideoSlot();
    // The slot's confirmation said Buy: the purchase, or the gem shop for a short wallet.
    void buySelectedSlot();
    // Shows the registered screen over the display unless the manager is locked.
    static void showScreen(int screenId);
    // Pops this shop and shows another one.
    void switchToShop(int screenId);
    void popAndShowNextShop();
    void popSelf();

    void actionSlotButtonDidClick(int slot);
    void actionSlot1ButtonDidClick(engine::GEObject* sender);
    void actionSlot2ButtonDidClick(engine::GEObject* sender);
    void actionSlot3ButtonDidClick(engine::GEObject* sender);
    void actionSlot4ButtonDidClick(engine::GEObject* sender);
    void actionAdButtonDidClick(engine::GEObject* sender);
    void actionAddGemButtonDidClick(engine::GEObject* sender);
    void actionAddCoinButtonDidClick(engine::GEObject* sender);
    void actionAddLifeButtonDidClick(engine::GEObject* sender);
    void actionCloseButtonDidClick(engine::GEObject* sender);

    std::vector<TWLShopStuff> m_slotStuff;
    int m_selectedSlot = 0;
    // This shop opened the confirm popup now on the stack: only then is its answer this shop's.
    bool m_awaitingConfirmation = false;
    int m_nextShop = 0;
    VRKPopupAnimator m_animator;
};

}  // namespace VRKLibrary
