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

// Screen 38: lives for coins or gems, and free coins or gems for a rewarded
// video. The four slots show the first four life packs of the catalogue,
// offered or not. A slot asks the confirm popup (42); the lives arrive
// with the server's agreement, reported by the done popup (43). A short
// wallet sends the player on to the coin or gem shop over this one.
class LifeShopEventTarget : public BlankET,
                            public VRKHttpResponseInterface,
                            public engine::VRKAdColonyDelegate {
public:
    static constexpr char kLayoutFile[] = "c_main_shop_life.gebi";
    static constexpr int kSlotCount = 4;

    LifeShopEventTarget();
    ~LifeShopEventTarget() override;

    void onTargetPopped(VRKEventTarget* popped) override;
    bool blocksInputBelow() override;
    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;
    // The back key closes the shop as its close button does.
    void backKeyPressed() override;

    bool onHttpResponse(VRKHttpRequest* request) override;
    void onVideoAdReward(int amount, const std::string& currencyName) override;
    void onVideoAdStarted() override;
    void onVideoAdFinished() override;
    // Plays the button sound and shrinks the shop away.
    void close();

    // The packs in the slots, slot 1 first (copies taken at entry).
    const std::vector<TWLShopStuff>& getSlotStuff() const { return m_slotStuff; }

    engine::GENode* root = nullptr;
    engine::GELayer* m_pBackgroundGEB = nullptr;
    engine::GESprite* m_pTitleSprite = nullptr;
    engine::GEMenuItemImage* m_pShopCloseButton = nullptr;
    engine::GELayerColor* m_pTableViewGuideLayerColor = nullptr;
    engine::GEMenuItemImage* m_pAdButton = nullptr;
    engine::GELabelTTF* m_pAdButtonLabelTTF = nullptr;
    std::array<engine::GEMenuItemImage*, kSlotCount> m_pSlotButton{};
    std::array<engine::GESprite*, kSlotCount> m_pSlotDescriptionSprite{};
    std::array<engine::GELabelTTF*, kSlotCount> m_pSlotPriceLabelTTF{};
    std::array<engine::GENode*, kSlotCount> m_pSlotPriceNode{};
    std::array<engine::GESprite*, kSlotCount> m_pSlotPriceIconSprite{};
    engine::GEMenuItemImage* m_pAskFriendsButton = nullptr;
    engine::GESprite* m_pAskFriendsDescriptionSprite = nullptr;

private:
    void releaseBoundMembers();
    void fillSlots();
    void showSlot(int slot, const TWLShopStuff& stuff);
    void hideSlot(int slot);
    void refreshFreeVideoSlot();
    void buySelectedSlot();
    static void showScreen(int screenId);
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
    void actionAskFriendsButtonDidClick(engine::GEObject* sender);
    void actionCloseButtonDidClick(engine::GEObject* sender);

    std::vector<TWLShopStuff> m_slotStuff;
    int m_selectedSlot = 0;
    bool m_awaitingConfirmation = false;
    int m_nextShop = 0;
    VRKPopupAnimator m_animator;
};

}  // namespace VRKLibrary
