/*
 * Tests the confirm and purchase-done popups opened over the lobby: one press per button, texts
 * set between showings, the screen manager's lock, and dimming with input blocking. ListeningShop
 * stands in for the coin shop through targetFactories. It records an answer for each target popped
 * above it. The tests read the screen stack, the sound effects played and drawn pixels after each
 * step.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "tests/game/shop/ShopScreenFixture.h"
#include "engine/core/GEScene.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETexture2D.h"
#include "game/shop/TWLShopConfirmEventTarget.h"
#include "game/shop/TWLShopPurchaseDoneEventTarget.h"

using namespace VRKLibrary;

namespace {

// A shop below the popups that writes down every popup taken off the stack.
class ListeningShop : public BlankET {
public:
    bool blocksInputBelow() override { return true; }
    void onTargetPopped(VRKEventTarget* popped) override {
        auto* confirm = dynamic_cast<TWLShopConfirmEventTarget*>(popped);
        // A confirm target gives "buy" when confirmed is set and "no" when it is not; any other
        // popped target gives "other".
        answers.push_back(confirm == nullptr ? "other" : confirm->confirmed ? "buy" : "no");
    }
    std::vector<std::string> answers;
};

// The confirm and purchase-done popups over the lobby, as the shops open them.
class ShopPopupTest : public shoptest::ShopScreenFixture {
protected:
    TWLEventTargetManager::TargetFactories targetFactories() const override {
        TWLEventTargetManager::TargetFactories factories = ShopScreenFixture::targetFactories();
        // Only the coin shop's factory is replaced; every other screen stays the game's own.
        factories[ScreenId::kCoinShop] = []() -> VRKEventTarget* { return new ListeningShop(); };
        return factories;
    }
    TWLShopConfirmEventTarget* confirm() { return screen<TWLShopConfirmEventTarget>(ScreenId::kShopConfirm); }
    TWLShopPurchaseDoneEventTarget* done() { return screen<TWLShopPurchaseDoneEventTarget>(ScreenId::kPurchaseDone); }
};

TEST_F(ShopPopupTest, EachConfirmButtonClosesAfterOnePressAndOnlyBuyConfirms) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop press each button of the current confirm.
        engine::GEMenuItemImage* TWLShopConfirmEventTarget::*button;
        const char* answer;
    };
    const Case cases[] = {
        {"Buy", &TWLShopConfirmEventTarget::m_pBuyButton, "buy"},
        {"Cancel", &TWLShopConfirmEventTarget::m_pCancelButton, "no"},
        {"Close", &TWLShopConfirmEventTarget::m_pCloseButton, "no"},
    };
    open(ScreenId::kCoinShop);
    auto* below = screen<ListeningShop>(ScreenId::kCoinShop);
    ASSERT_NE(below, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        below->answers.clear();
        open(ScreenId::kShopConfirm);
        ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCoinShop, ScreenId::kShopConfirm}));
        // Drains earlier sounds so the count after the tap is this press alone.
        effectsPlayed();
        engine::GEMenuItemImage* button = confirm()->*c.button;
        ASSERT_NE(button, nullptr);
        // The middle is taken before the press, since the button goes with the popup and cannot be
        // read afterwards.
        const engine::GEPoint middle =
            button->convertToWorldSpace(engine::GEPoint(button->getContentSize().width / 2,
                                                        button->getContentSize().height / 2));
        tap(button);
        EXPECT_EQ(effectsPlayed(), 1);
        EXPECT_EQ(below->answers, (std::vector<std::string>{c.answer}));
        EXPECT_EQ(confirm()->getParent(), nullptr);
        EXPECT_EQ(confirm()->m_pBuyButton, nullptr) << "the content went with the popup";
        // A second press where the button was reaches nothing.
        enginetest::Finger finger;
        finger.down(middle.x, middle.y);
        finger.up();
        EXPECT_EQ(effectsPlayed(), 0);
        EXPECT_EQ(below->answers.size(), 1u);
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCoinShop}));
    }
    screens->popTarget(below);
}

TEST_F(ShopPopupTest, TextsAreShownAtTheNextShowingAndKeptForTheOneAfter) {
    open(ScreenId::kShopConfirm);
    // The first showing has empty texts.
    EXPECT_STREQ(confirm()->m_pTitleLabelTTF->getString(), "");
    EXPECT_STREQ(confirm()->m_pDescriptionLabelTTF->getString(), "");
    // A title set while the popup is up stays off its label. It appears at the next showing and is
    // kept for the one after.
    confirm()->setTitle("GET COINS");
    EXPECT_STREQ(confirm()->m_pTitleLabelTTF->getString(), "") << "nothing changes while it is up";
    tap(confirm()->m_pCancelButton);

    // Two showings with no setter call between them both show the same title and an empty
    // description.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        open(ScreenId::kShopConfirm);
        EXPECT_STREQ(confirm()->m_pTitleLabelTTF->getString(), "GET COINS");
        EXPECT_STREQ(confirm()->m_pDescriptionLabelTTF->getString(), "");
        EXPECT_TRUE(confirm()->m_pBGNode->isIgnoreAnchorPointForPosition());
        tap(confirm()->m_pCloseButton);
    }
    confirm()->setDescription("Second text");
    open(ScreenId::kShopConfirm);
    EXPECT_STREQ(confirm()->m_pDescriptionLabelTTF->getString(), "Second text");
    // The frame's corner studs are drawn pixel for pixel.
    engine::GETexture2D* sheet =
        engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("popup_corner.png")->getTexture();
    glBindTexture(GL_TEXTURE_2D, sheet->getName());
    GLint magnification = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magnification);
    EXPECT_EQ(magnification, GL_NEAREST);
}

TEST_F(ShopPopupTest, APopupIsNotShownWhileTheScreenManagerIsLocked) {
    // While locked, open skips the push but still runs the targets, so neither popup comes up.
    screens->lock();
    open(ScreenId::kShopConfirm);
    open(ScreenId::kPurchaseDone);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
    EXPECT_EQ(confirm()->getParent(), nullptr);
    // The purchase report's button stays null, as its content was never made.
    EXPECT_EQ(done()->m_pOKButton, nullptr);
    screens->unlock();
}

TEST_F(ShopPopupTest, OkAndCloseOfThePurchaseReportDoTheSameAndBlockTheScreensBelow) {
    // Texts set before the first opening must show on both openings.
    done()->setTitle("GET COINS");
    done()->setDescription("Your purchase was successful.");
    // A white backdrop over the lobby shows the dimming; the popups come above it.
    director->getRunningScene()->addChild(
        engine::GELayerColor::create(engine::Color4B{255, 255, 255, 255}, kDesignWidth, kDesignHeight), 0);
    const enginetest::RGBA lobby = pixelAtDesign(30, 30);
    ASSERT_EQ(lobby.r, 255);
    // OK and Close are each pressed on a fresh opening and must end alike.
    for (auto button : {&TWLShopPurchaseDoneEventTarget::m_pOKButton,
                        &TWLShopPurchaseDoneEventTarget::m_pCloseButton}) {
        open(ScreenId::kPurchaseDone);
        EXPECT_TRUE(done()->blocksInputBelow());
        EXPECT_STREQ(done()->m_pTitleLabelTTF->getString(), "GET COINS");
        EXPECT_STREQ(done()->m_pDescriptionLabelTTF->getString(), "Your purchase was successful.");
        const enginetest::RGBA dimmed = pixelAtDesign(30, 30);
        // Half-black over white gives about 255 x 0.5 = 128 red, within 3.
        EXPECT_NEAR(dimmed.r, 128, 3) << "half-black over the lobby";
        effectsPlayed();
        tap(done()->*button);
        EXPECT_EQ(effectsPlayed(), 1);
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
        // Once the popup is gone, the pixel matches the undimmed lobby exactly.
        EXPECT_EQ(pixelAtDesign(30, 30), lobby);
    }
}

}  // namespace
