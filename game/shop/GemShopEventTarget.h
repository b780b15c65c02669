#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/foundation/BlankET.h"
#include "game/foundation/VRKAdColonyDelegate.h"
#include "game/foundation/VRKPopupAnimator.h"
#include "game/net/VRKHttpResponseInterface.h"
#include "game/shop/TWLShopCashItem.h"
#include "game/shop/VRKInAppStoreDelegate.h"

namespace engine {
class GELabelTTF;
class GELayer;
class GELayerColor;
class GEMenuItemImage;
class GESprite;
}  // namespace engine

namespace VRKLibrary {

// Screen 37: gem packs for real money and free gems for a rewarded video.
// Four slots show the real-money catalogue's gem packs; a slot is enabled
// only when the store is ready and sells its product (decided on entry). A
// press goes straight to the purchase flow with this screen as its listener
// and waits under the network overlay (39) until the flow says how it ended.
class GemShopEventTarget : public BlankET,
                           public VRKHttpResponseInterface,
                           public engine::VRKAdColonyDelegate,
                           public VRKInAppStoreDelegate {
public:
    static constexpr char kLayoutFile[] = "c_main_shop_gem.gebi";
    static constexpr char kItemSheet[] = "shop_item_gem.plist";
    static constexpr int kSlotCount = 4;

    GemShopEventTarget() = default;
    ~GemShopEventTarget() override;

    bool blocksInputBelow() override { return true; }
    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;

    // The rewards' answers pass. Always true.
    bool onHttpResponse(VRKHttpRequest* request) override;
    void onVideoAdReward(int amount, const std::string& currencyName) override;
    void onVideoAdStarted() override;
    void onVideoAdFinished() override;
    // The server confirmed the purchase: the overlay goes and the player is told.
    void onPurchaseCompleted(VRKInAppStoreItem* item) override;
    // The store failed or the player cancelled: the overlay goes.
    void onPurchaseFailed(VRKInAppStoreItem* item) override;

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
    engine::GELabelTTF* m_pAdButtonLabelTTF = nullptr;

private:
    void releaseBoundMembers();
    void fillSlots();
    void refreshFreeVideoSlot();
    static void showScreen(int screenId);
    static void popNetworkWait();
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

    // The item manager's gem list; not owned, not copied.
    const std::vector<TWLShopCashItem>* m_gemItems = nullptr;
    int m_nextShop = 0;
    VRKPopupAnimator m_animator;
};

}  // namespace VRKLibrary
