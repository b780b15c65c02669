/*
 * Tests the random-equipment draw popup over the lobby. The offer screen shows a box's title,
 * description, picture and priced icon. Buying leads through the effect screen to the result
 * screen. openDraw hands the box to the popup before opening it, then steps twelve frames before
 * the test reads it. The chain test drives each step by taps and frames and checks the screen
 * stack after each one, ending with no buy request sent to the peer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/shop/ShopScreenFixture.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "game/shop/TWLShopRandomEquipmentConfirmEventTarget.h"
#include "game/shop/TWLShopRandomEquipmentFXEventTarget.h"
#include "game/shop/TWLShopRandomEquipmentPopupEventTarget.h"
#include "game/shop/TWLShopStuff.h"

using namespace VRKLibrary;

namespace {

class RandomEquipmentDrawTest : public shoptest::ShopScreenFixture {
protected:
    // Only the box's address is handed over, so the caller's box must stay alive while the popup
    // is open.
    TWLShopRandomEquipmentPopupEventTarget* openDraw(const TWLShopStuff* box) {
        auto* draw = screen<TWLShopRandomEquipmentPopupEventTarget>(ScreenId::kRandomEquipment);
        draw->setStuff(box);
        open(ScreenId::kRandomEquipment);
        frames(12);
        return draw;
    }
    static TWLShopStuff box(int stuffType, int buyType, int price) {
        TWLShopStuff stuff;
        // Pet boxes get seq 109 and every other type gets 7. These are a "P" key and a "C" key of
        // the fixture catalogue's drawn goods (buyType 2).
        stuff.seq = stuffType == TWLShopStuff::kStuffTypePet ? 109 : 7;
        stuff.stuffType = stuffType;
        stuff.buyType = buyType;
        stuff.price = price;
        return stuff;
    }
};

TEST_F(RandomEquipmentDrawTest, TheOfferNamesTheBoxAndItsPrice) {
    struct Case {
        int stuffType;
        int buyType;
        const char* title;
        const char* description;
    };
    // A pet box paid in gems must show the charm picture and the gem icon. A character box paid in
    // coins must show the other picture and the coin icon.
    for (const Case& c : {Case{TWLShopStuff::kStuffTypePet, TWLShopStuff::kBuyTypeGem, "Rezer Avozavi",
                               "chance to get Charm"},
                          Case{TWLShopStuff::kStuffTypeCharacter, TWLShopStuff::kBuyTypeCoin, "Wendler Ball",
                               "chance to get Wendler"}}) {
        SCOPED_TRACE(c.title);
        const TWLShopStuff offered = box(c.stuffType, c.buyType, 12500);
        TWLShopRandomEquipmentPopupEventTarget* draw = openDraw(&offered);
        EXPECT_STREQ(draw->m_pTitleLabelTTF->getString(), c.title);
        EXPECT_STREQ(draw->m_pDescriptionLabelTTF->getString(), c.description);
        const bool charm = c.stuffType == TWLShopStuff::kStuffTypePet;
        EXPECT_EQ(draw->m_pCharmImageSprite->isVisible(), charm);
        EXPECT_EQ(draw->m_pWendlerImageSprite->isVisible(), !charm);
        engine::GESprite* icon = charm ? draw->m_pPriceGemIconSprite : draw->m_pPriceCoinIconSprite;
        EXPECT_TRUE(icon->isVisible());
        // 12500 is shown with a thousands separator.
        EXPECT_STREQ(draw->m_pPriceLabelTTF->getString(), "12,500");
        // The price guide spans the icon, a gap of 2 and the label. For example, a 20-wide icon
        // and a 40-wide label give 62.
        EXPECT_FLOAT_EQ(draw->m_pPriceGuideNode->getContentSize().width,
                        icon->getContentSize().width + 2 + draw->m_pPriceLabelTTF->getContentSize().width);
        tap(draw->m_pCloseButton);
        frames(12);
        // Closing leaves the lobby alone, so the next case opens on the same stack.
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
    }
}

TEST_F(RandomEquipmentDrawTest, TheChainShowsTheEffectUntilATouchThenTheResultAndTakesNothing) {
    const TWLShopStuff offered = box(TWLShopStuff::kStuffTypePet, TWLShopStuff::kBuyTypeGem, 30);
    TWLShopRandomEquipmentPopupEventTarget* draw = openDraw(&offered);
    tap(draw->m_pBuyButton);
    frame();
    // One frame after the buy press, the effect screen has taken the offer's place above the
    // lobby.
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kRandomEquipmentFX}));
    auto* effect = screen<TWLShopRandomEquipmentFXEventTarget>(ScreenId::kRandomEquipmentFX);
    EXPECT_NE(effect->isCharm, 0);
    ASSERT_NE(effect->m_pTabLabel, nullptr);
    // Sixty frames, a second of game time, pass without the effect leaving: only a touch moves it
    // on.
    frames(60);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kRandomEquipmentFX}))
        << "the effect waits for the player";

    // The middle of the 480 x 320 design.
    tapAt(engine::GEPoint(240, 160));
    frame();
    EXPECT_FALSE(effect->m_pTabLabel->isVisible());
    // Forty-five frames after the touch, the effect has given way to the result screen.
    frames(45);
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kRandomEquipmentConfirm}));
    auto* result = screen<TWLShopRandomEquipmentConfirmEventTarget>(ScreenId::kRandomEquipmentConfirm);
    EXPECT_STREQ(result->m_pTitleLabelTTF->getString(), "test : 0");
    EXPECT_STREQ(result->m_pDescriptionLabelTTF->getString(), "test test : 0");
    tap(result->m_pOKButton);
    ASSERT_TRUE(framesThenSettled(1));
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
    // Every request sent meanwhile is settled first, so this check is final: the chain sent
    // nothing to the buy path.
    EXPECT_TRUE(peer->requestsTo("shop/buyStuff.vq").empty());
}

}  // namespace
