#pragma once

#include <array>
#include <string>

#include "game/foundation/PopupScreen.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/VRKAdColonyDelegate.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace engine {
class GELabelTTF;
class GELayer;
class GELayerColor;
class GEMenuItemImage;
class GESprite;
}  // namespace engine

namespace VRKLibrary {

// What the coin, gem and life shops share: the four-slot layout bound from
// their scene files, the price line of a slot, the free-video button and the
// currency bar that swaps one shop for another.
class CurrencyShopEventTarget : public PopupScreen,
                                public VRKHttpResponseInterface,
                                public engine::VRKAdColonyDelegate {
public:
    static constexpr int kSlotCount = 4;

    ~CurrencyShopEventTarget() override;

    // The video-ad manager has taken the reward; the free-video slot is read again.
    void onVideoAdReward(int amount, const std::string& currencyName) override;
    void onVideoAdStarted() override;
    void onVideoAdFinished() override;

    // Not held: the content layer owns it.
    engine::GENode* root = nullptr;
    // Bound from the scene file while shown; each holds a reference.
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

protected:
    // logName opens this shop's log lines; ownScreenId is the shop the
    // currency bar leaves alone; adZone is the free video's zone.
    CurrencyShopEventTarget(const char* logName, ScreenId::Value ownScreenId, int adZone);

    // The scene file's members and callbacks, each listed once; the
    // background tile is set up and not kept.
    SceneBindingTable bindings() override;
    void releaseBoundMembers();
    // The end of every entry: background, guide, title, the free video and the opening spring.
    void finishBuildUI(const char* titleFrame);
    // Lets go of the ad delegate, the bound members and the layout.
    void releaseShopUI();
    // The sprite of the frame takes the placeholder's place; the member then
    // holds the new sprite. A frame that is missing leaves the placeholder.
    void replaceWithFrame(engine::GESprite*& member, const std::string& frameName) const;
    // The currency's icon, the price beside it and the price line sized to both.
    void showSlotPrice(int slot, int buyType, int price);
    void hideSlot(int slot);
    // The free video is offered (shown, pressable) only while its zone has a
    // video ready that pays in coins or gems; otherwise it is hidden.
    void refreshFreeVideoSlot();
    // A purchase the server agreed to is reported with the done popup under
    // the given title; the network overlay goes either way. Other answers pass.
    void reportPurchase(VRKHttpRequest* request, const char* title) const;
    // Pops this shop and shows another one.
    void switchToShop(ScreenId::Value screenId);
    // Plays the button sound and shrinks the shop away.
    virtual void closeShop();
    virtual void actionSlotButtonDidClick(int slot) = 0;

    const char* logName() const { return m_logName; }
    ScreenId::Value ownScreenId() const { return m_ownScreenId; }

private:
    void popAndShowNextShop();

    void actionSlot1ButtonDidClick(engine::GEObject* sender);
    void actionSlot2ButtonDidClick(engine::GEObject* sender);
    void actionSlot3ButtonDidClick(engine::GEObject* sender);
    void actionSlot4ButtonDidClick(engine::GEObject* sender);
    void actionAdButtonDidClick(engine::GEObject* sender);
    void actionAddGemButtonDidClick(engine::GEObject* sender);
    void actionAddCoinButtonDidClick(engine::GEObject* sender);
    void actionAddLifeButtonDidClick(engine::GEObject* sender);
    void actionCloseButtonDidClick(engine::GEObject* sender);

    const char* m_logName;
    ScreenId::Value m_ownScreenId;
    int m_adZone;
    ScreenId::Value m_nextShop = ScreenId::kBlank;
};

}  // namespace VRKLibrary
