/*
 * Drives the coin shop screen through the shop screen fixture against the test peer. It covers
 * which catalogue packs fill the four slots and how their prices are drawn, and the confirmation
 * and purchase-done popups around a purchase. It also covers short wallets, server failures, the
 * free-video button and its rewards, the currency bar, closing, a purchase still waiting on the
 * server, and the shipped offline catalogue. account() builds the peer's account document; a test
 * logs in with it, and openShop pushes the shop and runs its opening. Assertions read the screen
 * stack, the shop's widgets, pixels at design coordinates, the player's wallet and the requests
 * the peer received.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/game/shop/ShopScreenFixture.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/account/LocalUserRecord.h"
#include "game/account/VRKOfflineLoginData.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/foundation/VRKAdColonyIOS.h"
#include "game/net/FakeServer.h"
#include "game/shop/CoinShopEventTarget.h"
#include "game/shop/TWLShopConfirmEventTarget.h"
#include "game/shop/TWLShopPurchaseDoneEventTarget.h"
#include "tests/support/GameState.h"

using namespace VRKLibrary;

namespace {

// Six coin packs: the third is off sale, the sixth has no slot, the fifth is
// priced in coins.
constexpr char kPacks[] = R"("stuff": {
    "401": {"stuffType": "I", "buyType": 2, "price": 10, "qty": 1000, "coins": 1000, "slotPriority": 1},
    "402": {"stuffType": "I", "buyType": 2, "price": 30, "qty": 3300, "coins": 3300, "slotPriority": 2},
    "403": {"stuffType": "I", "buyType": 2, "price": 50, "qty": 6000, "coins": 6000, "slotPriority": 3,
            "stuffStatus": 0},
    "404": {"stuffType": "I", "buyType": 2, "price": 1000, "qty": 130000, "coins": 130000, "slotPriority": 4},
    "405": {"stuffType": "I", "buyType": 1, "price": 900, "qty": 1200, "coins": 1200, "slotPriority": 5},
    "406": {"stuffType": "I", "buyType": 2, "price": 5, "qty": 50, "coins": 50, "slotPriority": 6},
    "2": {"stuffType": "C", "buyType": 1, "price": 3000, "slotPriority": 1}})";

// The record holds 500 coins and the given gems (10 by default), followed by the catalogue. extra
// is appended inside the outer object, so callers start it with a comma, as the error and reward
// entries do.
std::string account(const std::string& extra = "", int gems = 10) {
    return std::string(R"({"kind": "account", "record": {"memberSeq": "900", "nickName": "Guest", "lv": "3",
        "coin": 500, "gem": )") +
           std::to_string(gems) + R"(, "lifeCount": 2}, )" + kPacks + extra + "}";
}

class CoinShopTest : public shoptest::ShopScreenFixture {
protected:
    // Twelve frames cover the opening; the result comes from the screen registry and is checked by
    // callers before use.
    CoinShopEventTarget* openShop() {
        open(ScreenId::kCoinShop);
        frames(12);  // the shop springs open
        return screen<CoinShopEventTarget>(ScreenId::kCoinShop);
    }
    TWLShopConfirmEventTarget* confirm() { return screen<TWLShopConfirmEventTarget>(ScreenId::kShopConfirm); }
    TWLShopPurchaseDoneEventTarget* done() { return screen<TWLShopPurchaseDoneEventTarget>(ScreenId::kPurchaseDone); }
    // The bar's buttons are siblings of the close button, found by tag. In these tests tag 1 leads
    // to the gem shop, 2 is the coin shop's own and 3 leads to the life shop.
    static engine::GENode* barButton(CoinShopEventTarget* shop, int tag) {
        return shop->m_pShopCloseButton->getParent()->getChildByTag(tag);
    }
    // A missing sprite or a frame name not in the cache gives false instead of a crash.
    static bool shows(engine::GESprite* sprite, const char* frameName) {
        engine::GESpriteFrame* frame =
            engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
        return sprite != nullptr && frame != nullptr && sprite->isFrameDisplayed(frame);
    }
    // Buy, Cancel or Close of the confirmation.
    void answerConfirmation(engine::GEMenuItemImage* TWLShopConfirmEventTarget::*button) {
        ASSERT_EQ(stack().back(), ScreenId::kShopConfirm);
        tap(confirm()->*button);
        frame();
    }
};

TEST_F(CoinShopTest, TheSlotsShowTheFirstFourPacksOnSaleInCatalogueOrder) {
    useAccount(account());
    logInWithCatalogue();
    CoinShopEventTarget* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCoinShop}));
    std::vector<int> seqs;
    for (const TWLShopStuff& stuff : shop->getSlotStuff()) {
        seqs.push_back(stuff.seq);
    }
    // 403 is off sale and 406 comes after the fourth slot, so by slotPriority the slots hold 401,
    // 402, 404 and 405.
    EXPECT_EQ(seqs, (std::vector<int>{401, 402, 404, 405}));

    // Prices get thousands separators (1000 shows as 1,000); the buyType 2 packs show the gem icon
    // and the buyType 1 pack the coin icon.
    const char* prices[] = {"10", "30", "1,000", "900"};
    const char* icons[] = {"shop_icon_gem.png", "shop_icon_gem.png", "shop_icon_gem.png", "shop_icon_coin.png"};
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_NE(shop->m_pSlotButton[slot], nullptr);
        EXPECT_TRUE(shop->m_pSlotButton[slot]->isVisible());
        EXPECT_TRUE(shows(shop->m_pSlotDescriptionSprite[slot],
                          ("coin_" + std::to_string(seqs[slot]) + "_shop.png").c_str()));
        EXPECT_TRUE(shows(shop->m_pSlotPriceIconSprite[slot], icons[slot]));
        engine::GELabelTTF* price = shop->m_pSlotPriceLabelTTF[slot];
        ASSERT_NE(price, nullptr);
        EXPECT_STREQ(price->getString(), prices[slot]);
        // Icon, a gap of two points, then the price: the line is as wide as all three.
        EXPECT_FLOAT_EQ(price->getPosition().x, shop->m_pSlotPriceIconSprite[slot]->getContentSize().width + 2);
        EXPECT_FLOAT_EQ(shop->m_pSlotPriceNode[slot]->getContentSize().width,
                        price->getPosition().x + price->getContentSize().width);
    }
    // Each card's picture shows how many coins its pack gives.
    expectFiguresOfTheirOwn({shop->m_pSlotDescriptionSprite.begin(), shop->m_pSlotDescriptionSprite.end()});
    EXPECT_TRUE(shows(shop->m_pTitleSprite, "label_shoptitle_coin.png"));
    EXPECT_FALSE(shop->m_pTableViewGuideLayerColor->isVisible());
    EXPECT_TRUE(shop->m_pBackgroundGEB->isIgnoreAnchorPointForPosition());
}

TEST_F(CoinShopTest, FewerPacksLeaveTheOtherSlotsHiddenAndUnpressable) {
    // 401 sells for gems, 402 has a buyType no currency matches, and 403 is off sale, which leaves
    // one filled slot.
    useAccount(R"({"kind": "account", "record": {"memberSeq": "900", "lv": "1", "coin": 500, "gem": 10, "lifeCount": 0},
        "stuff": {"401": {"stuffType": "I", "buyType": 2, "price": 10, "qty": 1000},
                  "402": {"stuffType": "I", "buyType": 7, "price": 10, "qty": 1000},
                  "403": {"stuffType": "I", "buyType": 1, "price": 10, "qty": 1000, "stuffStatus": 0}}})");
    logInWithCatalogue();
    CoinShopEventTarget* shop = openShop();
    ASSERT_EQ(shop->getSlotStuff().size(), 1u) << "a pack priced in no known currency is not offered";
    EXPECT_TRUE(shop->m_pSlotButton[0]->isVisible());
    for (int slot = 1; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(shop->m_pSlotButton[slot]->isVisible());
        EXPECT_FALSE(shop->m_pSlotButton[slot]->isEnabled());
        EXPECT_FALSE(shop->m_pSlotDescriptionSprite[slot]->isVisible());
        EXPECT_FALSE(shop->m_pSlotPriceNode[slot]->isVisible());
        // A tap on a hidden slot opens no confirmation.
        tap(shop->m_pSlotButton[slot]);
        frame();
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCoinShop}));
    }
    // No sound for any of those taps.
    EXPECT_EQ(effectsPlayed(), 0);

    // With no pack at all every slot is hidden, and the shop still opens and closes.
    TWLShopStuffManager::getInstance()->readStuffList(nullptr);
    tap(shop->m_pShopCloseButton);
    // Enough frames for the close to finish before reopening.
    frames(15);
    shop = openShop();
    EXPECT_TRUE(shop->getSlotStuff().empty());
    EXPECT_FALSE(shop->m_pSlotButton[0]->isVisible());
}

TEST_F(CoinShopTest, BuyingWithExactlyThePriceIsConfirmedAndReportedOnceTheServerAgreed) {
    useAccount(account());
    TWLSocialUser* me = logInWithCatalogue();
    CoinShopEventTarget* shop = openShop();
    // The call drains the effect count, so the later checks count only this test's taps.
    effectsPlayed();

    tap(shop->m_pSlotButton[0]);
    frame();
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCoinShop, ScreenId::kShopConfirm}));
    EXPECT_EQ(effectsPlayed(), 1);
    EXPECT_STREQ(confirm()->m_pTitleLabelTTF->getString(), "GET COINS");
    // Pack 401's qty and price: 1,000 coins for 10 gems.
    EXPECT_STREQ(confirm()->m_pDescriptionLabelTTF->getString(), "Do you want to buy 1,000 Coins for 10 Gems?");

    tap(confirm()->m_pBuyButton);
    // Checked before a frame runs: a quick answer may already come in the next one.
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCoinShop, ScreenId::kNetworkWait}));
    EXPECT_EQ(me->getGems(), 10) << "nothing is paid before the server agreed";
    frame();
    // One effect, played by the buy tap.
    EXPECT_EQ(effectsPlayed(), 1);
    ASSERT_TRUE(waitUntil([this] { return stack().back() == ScreenId::kPurchaseDone; }));
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCoinShop, ScreenId::kPurchaseDone}));
    EXPECT_STREQ(done()->m_pTitleLabelTTF->getString(), "GET COINS");
    EXPECT_STREQ(done()->m_pDescriptionLabelTTF->getString(), "Your purchase was successful.");
    // 10 - 10 = 0 gems and 500 + 1000 = 1500 coins, paid only after the server's answer.
    EXPECT_EQ(me->getGems(), 0);
    EXPECT_EQ(me->getCoins(), 1500);
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    // A single buyStuff request carrying pack 401 and its price.
    const auto bought = peer->requestsTo("shop/buyStuff.vq");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(param(bought[0], "stuffSeq"), "401");
    EXPECT_EQ(param(bought[0], "price"), "10");

    tap(done()->m_pOKButton);
    frame();
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCoinShop}));
    EXPECT_EQ(gameReactions.failures, 0);
}

TEST_F(CoinShopTest, CancelOrCloseInTheConfirmationSendsNothing) {
    useAccount(account());
    TWLSocialUser* me = logInWithCatalogue();
    CoinShopEventTarget* shop = openShop();
    // Cancel and then Close, each on slot 1 (pack 402 at 30 gems); after each the stack is back to
    // the shop.
    for (auto button : {&TWLShopConfirmEventTarget::m_pCancelButton, &TWLShopConfirmEventTarget::m_pCloseButton}) {
        tap(shop->m_pSlotButton[1]);
        frame();
        answerConfirmation(button);
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCoinShop}));
    }
    // After the frames settle, no buyStuff request has reached the peer and the gems are
    // untouched.
    ASSERT_TRUE(framesThenSettled(30));
    EXPECT_TRUE(peer->requestsTo("shop/buyStuff.vq").empty());
    EXPECT_EQ(me->getGems(), 10);
}

TEST_F(CoinShopTest, AShortWalletSaysWhyOverTheGemShopOrOverTheCoinShopItself) {
    // Nine gems against pack 401's price of 10.
    useAccount(account("", 9));
    logInWithCatalogue();
    CoinShopEventTarget* shop = openShop();
    tap(shop->m_pSlotButton[0]);
    frame();
    answerConfirmation(&TWLShopConfirmEventTarget::m_pBuyButton);
    // Short of gems, the shop switches to the gem shop and the purchase-done popup comes over it.
    ASSERT_EQ(stack(),
              (std::vector<int>{ScreenId::kLobby, ScreenId::kCoinShop, ScreenId::kGemShop, ScreenId::kPurchaseDone}));
    EXPECT_EQ(TWLPopupManager::getInstance()->getPopups(), (std::list<VRKEventTarget*>{shop}))
        << "the next shop switch closes the coin shop too";
    EXPECT_STREQ(done()->m_pTitleLabelTTF->getString(), "GET COINS");
    EXPECT_STREQ(done()->m_pDescriptionLabelTTF->getString(), "Not enough Gems: this pack costs 10 and you have 9.");
    // The word is drawn over the gem shop, and OK leaves the gem shop alone.
    frames(12);
    const engine::GEPoint word = middleOf(done()->m_pDescriptionLabelTTF);
    // Pixel under the description, read while the popup shows, then compared once OK has closed
    // it.
    const enginetest::RGBA withWord = pixelAtDesign(word.x, word.y);
    tap(done()->m_pOKButton);
    frames(12);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCoinShop, ScreenId::kGemShop}));
    EXPECT_FALSE(pixelAtDesign(word.x, word.y) == withWord);

    // 500 coins for a pack of 900 coins: the player is in the coin shop
    // already, so the word comes over it.
    show({ScreenId::kLobby});
    shop = openShop();
    tap(shop->m_pSlotButton[3]);
    frame();
    answerConfirmation(&TWLShopConfirmEventTarget::m_pBuyButton);
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCoinShop, ScreenId::kPurchaseDone}));
    EXPECT_STREQ(done()->m_pDescriptionLabelTTF->getString(), "Not enough Coins: this pack costs 900 and you have 500.");
    ASSERT_TRUE(framesThenSettled(30));
    // Neither short purchase sent anything.
    EXPECT_TRUE(peer->requestsTo("shop/buyStuff.vq").empty());
}

TEST_F(CoinShopTest, AFailedPurchaseChangesNothingAndEndsInTheConnectionFailPopup) {
    // The extra entry makes the peer answer buyStuff with code 500.
    useAccount(account(R"(, "errors": {"shop/buyStuff.vq": {"code": 500}})"));
    TWLSocialUser* me = logInWithCatalogue();
    CoinShopEventTarget* shop = openShop();
    tap(shop->m_pSlotButton[0]);
    frame();
    answerConfirmation(&TWLShopConfirmEventTarget::m_pBuyButton);
    // Once the failure reaction has come in, the connection-fail popup is on top with the screens
    // locked. The wallet is unchanged and the done popup was never attached.
    ASSERT_TRUE(waitUntil([this] { return gameReactions.failures > 0; }));
    ASSERT_TRUE(framesThenSettled(1));
    EXPECT_EQ(stack().back(), ScreenId::kConnectionFail);
    EXPECT_TRUE(screens->isLocked());
    EXPECT_EQ(me->getGems(), 10);
    EXPECT_EQ(me->getCoins(), 500);
    EXPECT_EQ(done()->getParent(), nullptr);
}

TEST_F(CoinShopTest, TheFreeVideoIsOfferedOnlyWhileAReadyVideoPaysCoinsOrGems) {
    useAccount(account());
    logInWithCatalogue();
    // Names slot 1's zone as the ready one; the cases below add an amount and a currency.
    const std::string ready = "video_ad_ready_zones = " + shoptest::zoneOfSlot(1) + "\n";
    struct Case {
        const char* name;
        std::string settings;
        // Null: not offered.
        const char* label;
    };
    // Offered only with slot 1's zone ready, a positive amount and a Coins or Gems currency;
    // labels format the amount, so 2000 shows as 2,000.
    const Case cases[] = {
        {"no video ready", "video_ad_reward_amount = 20\nvideo_ad_currency_name = Coins\n", nullptr},
        {"nothing set", "", nullptr},
        {"another zone ready",
         "video_ad_ready_zones = " + shoptest::zoneOfSlot(2) + "\nvideo_ad_reward_amount = 20\nvideo_ad_currency_name = Coins\n",
         nullptr},
        {"a video that pays nothing", ready + "video_ad_reward_amount = 0\nvideo_ad_currency_name = Coins\n", nullptr},
        {"a currency the game does not credit", ready + "video_ad_reward_amount = 20\nvideo_ad_currency_name = Lives\n",
         nullptr},
        {"coins", ready + "video_ad_reward_amount = 2000\nvideo_ad_currency_name = Coins\n", "Get 2,000 Free Coins!"},
        {"gems", ready + "video_ad_reward_amount = 3\nvideo_ad_currency_name = Gems\n", "Get 3 Free Gems!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setVideoSettings(c.settings);
        CoinShopEventTarget* shop = openShop();
        const bool offered = c.label != nullptr;
        EXPECT_EQ(shop->m_pAdButton->isEnabled(), offered);
        EXPECT_EQ(shop->m_pAdButtonLabelTTF->isVisible(), offered);
        if (offered) {
            EXPECT_STREQ(shop->m_pAdButtonLabelTTF->getString(), c.label);
            EXPECT_EQ(shop->m_pAdButtonLabelTTF->getColor().r, 255);
        }
        // What the player sees beside the text: the green button, or the panel where it would be.
        const engine::GEPoint middle = middleOf(shop->m_pAdButton);
        // A point 100 to the right of and 10 below the button's middle counts as green when green
        // beats red by more than 40 and blue by more than 30, which should hold only while the
        // button is offered.
        const enginetest::RGBA button = pixelAtDesign(middle.x + 100, middle.y - 10);
        EXPECT_EQ(button.g > button.r + 40 && button.g > button.b + 30, offered) << button;
        if (!offered) {
            // Plays counted before the tap, so a video started by it would show.
            const std::size_t plays = RewardedVideoKit::sharedKit()->plays().size();
            tap(shop->m_pAdButton);
            frame();
            EXPECT_EQ(RewardedVideoKit::sharedKit()->plays().size(), plays) << "a button not offered plays nothing";
        }
        // Close and wait out the shrink so the next case opens a fresh shop with its own settings.
        tap(shop->m_pShopCloseButton);
        frames(15);
    }
}

TEST_F(CoinShopTest, TheFreeVideoShowsWhatAReadyVideoGivesAndTheWalletTheServersAnswer) {
    useAccount(account());
    TWLSocialUser* me = logInWithCatalogue();
    setVideoSettings("video_ad_ready_zones = " + shoptest::zoneOfSlot(1) +
                     "\nvideo_ad_reward_amount = 2000\nvideo_ad_currency_name = Coins\n");
    CoinShopEventTarget* shop = openShop();
    // Drains the calls made by opening, so only the tap's calls are read.
    sound.takeCalls();

    tap(shop->m_pAdButton);
    const std::vector<std::string> calls = sound.takeCalls();
    ASSERT_GE(calls.size(), 3u);
    // The music is paused for the video and resumed after it, as the last two calls.
    EXPECT_EQ(calls[calls.size() - 2], "pauseBackgroundMusic");
    EXPECT_EQ(calls.back(), "resumeBackgroundMusic");
    EXPECT_EQ(me->getCoins(), 500) << "nothing is credited before the server's answer";
    ASSERT_TRUE(waitUntil([me] { return me->getCoins() != 500; }));
    // 500 + 2000 = 2500 coins, credited once the server answered.
    EXPECT_EQ(me->getCoins(), 2500);
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    const auto rewards = peer->requestsTo("reward/giveMeCoinRequest.vq");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(param(rewards[0], "amount"), "2000");
    // The coin shop's origin string, the one originOfZone gives for zone 1.
    EXPECT_EQ(param(rewards[0], "fromWhere"), "AdColony - Coin Shop");
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCoinShop}));
}

TEST_F(CoinShopTest, TheServerDecidesTheRewardAndOneThatComesAfterTheShopWasLeftIsStillTaken) {
    // The peer pays 15 for the coin shop's origin, whatever amount the video reports.
    useAccount(account(R"(, "rewardAmounts": {"AdColony - Coin Shop": 15})"));
    setVideoSettings("video_ad_ready_zones = " + shoptest::zoneOfSlot(1) +
                     "\nvideo_ad_reward_amount = 20\nvideo_ad_currency_name = Coins\n");
    TWLSocialUser* me = logInWithCatalogue();
    CoinShopEventTarget* shop = openShop();
    tap(shop->m_pAdButton);
    ASSERT_TRUE(waitUntil([me] { return me->getCoins() != 500; }));
    EXPECT_EQ(me->getCoins(), 515) << "the answer's amount, not the video's";

    tap(shop->m_pShopCloseButton);
    frames(15);
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
    // The service grants the same zone's reward again, late, with no shop open.
    VRKAdColonyIOS::sharedInstance()->onAdColonyVideoReward(true, "Coins", 20, shoptest::zoneOfSlot(1));
    ASSERT_TRUE(waitUntil([me] { return me->getCoins() != 515; }));
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    // 515 + 15 = 530: the late reward was paid at the server's amount too.
    EXPECT_EQ(me->getCoins(), 530);
    EXPECT_EQ(peer->requestsTo("reward/giveMeCoinRequest.vq").size(), 2u);

    // A currency the game does not know pays nothing and sends nothing.
    VRKAdColonyIOS::sharedInstance()->onAdColonyVideoReward(true, "Lives", 20, shoptest::zoneOfSlot(1));
    ASSERT_TRUE(framesThenSettled(30));
    EXPECT_EQ(peer->requestsTo("reward/giveMeCoinRequest.vq").size(), 2u);
    EXPECT_TRUE(peer->requestsTo("reward/giveMeGemRequest.vq").empty());
}

TEST_F(CoinShopTest, ARewardThatFailsIsNeverCredited) {
    // The gem reward request is answered with code 500.
    useAccount(account(R"(, "errors": {"reward/giveMeGemRequest.vq": {"code": 500}})"));
    setVideoSettings("video_ad_ready_zones = " + shoptest::zoneOfSlot(1) +
                     "\nvideo_ad_reward_amount = 3\nvideo_ad_currency_name = Gems\n");
    TWLSocialUser* me = logInWithCatalogue();
    CoinShopEventTarget* shop = openShop();
    tap(shop->m_pAdButton);
    ASSERT_TRUE(waitUntil([this] { return gameReactions.failures > 0; }));
    ASSERT_TRUE(framesThenSettled(5));
    // Gems stay at 10 and the request was sent once, not retried.
    EXPECT_EQ(me->getGems(), 10);
    EXPECT_EQ(peer->requestsTo("reward/giveMeGemRequest.vq").size(), 1u);
}

TEST_F(CoinShopTest, TheCurrencyBarSwitchesShopsAndCloseShrinksTheShopAwayOnce) {
    useAccount(account());
    logInWithCatalogue();
    CoinShopEventTarget* shop = openShop();
    // Drain effects so each tap's sound is counted alone.
    effectsPlayed();
    tap(barButton(shop, 2));
    frame();
    EXPECT_EQ(effectsPlayed(), 0) << "the coin shop's own button does nothing";
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCoinShop}));

    // The gem shop replaces the coin shop, which is detached from the scene.
    tap(barButton(shop, 1));
    frame();
    EXPECT_EQ(effectsPlayed(), 1);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kGemShop}));
    EXPECT_EQ(shop->getParent(), nullptr);

    show({ScreenId::kLobby});
    shop = openShop();
    tap(barButton(shop, 3));
    frame();
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kLifeShop}));

    show({ScreenId::kLobby});
    // One point of the first card, read before, over and after the shop: the
    // lobby is not one colour all over.
    const engine::GEPoint cardPoint(240 - 220 + 64, 160 - 140 + 140);
    const enginetest::RGBA lobby = pixelAtDesign(cardPoint.x, cardPoint.y);
    shop = openShop();
    const enginetest::RGBA card = pixelAtDesign(cardPoint.x, cardPoint.y);
    EXPECT_FALSE(card == lobby) << "the shop is drawn over the lobby: " << card;
    effectsPlayed();
    engine::GENode* close = shop->m_pShopCloseButton;
    // Two closes and a slot tap in one frame yield a single effect.
    tap(close);
    tap(close);
    tap(shop->m_pSlotButton[0]);
    EXPECT_EQ(effectsPlayed(), 1) << "the shop ignores presses once it closes";
    frame();
    // One frame in, the shop is still on the stack; twelve more take it off.
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCoinShop})) << "still shrinking";
    frames(12);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
    // Closing also clears the shop from the ad manager's delegate.
    EXPECT_EQ(TWLAdColonyManager::getInstance()->getDelegate(), nullptr);
    EXPECT_EQ(pixelAtDesign(cardPoint.x, cardPoint.y), lobby);
}

TEST_F(CoinShopTest, APurchaseOnItsWayTakesNoOtherPurchaseEvenWhenTheWaitOverlayWentEarly) {
    // buyStuff answers are held back until released, and the wallet starts with 100 gems.
    useAccountHoldingBuys(account("", 100));
    TWLSocialUser* me = logInWithCatalogue();
    CoinShopEventTarget* shop = openShop();
    tap(shop->m_pSlotButton[0]);
    frame();
    answerConfirmation(&TWLShopConfirmEventTarget::m_pBuyButton);
    ASSERT_TRUE(waitUntil([this] { return peer->requestsTo("shop/buyStuff.vq").size() == 1; }));
    // One overlay serves every wait: another call's end takes it down.
    screens->popTarget(screens->getTarget(ScreenId::kNetworkWait));
    frame();
    // Another pack, and the same one again: neither is asked about nor bought.
    for (int slot : {1, 0}) {
        SCOPED_TRACE(slot);
        tap(shop->m_pSlotButton[slot]);
        frame();
        // If a confirmation appears anyway it is answered with Buy, so a purchase let through
        // would be sent and caught by the count.
        if (stack().back() == ScreenId::kShopConfirm) {
            answerConfirmation(&TWLShopConfirmEventTarget::m_pBuyButton);
        }
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCoinShop}));
    }
    peer->release("buy");
    ASSERT_TRUE(waitUntil([this] { return stack().back() == ScreenId::kPurchaseDone; }));
    ASSERT_TRUE(framesThenSettled(30));
    EXPECT_EQ(peer->requestsTo("shop/buyStuff.vq").size(), 1u);
    // Once released, the single purchase is paid: 100 - 10 = 90 gems, 500 + 1000 = 1500 coins.
    EXPECT_EQ(me->getGems(), 90);
    EXPECT_EQ(me->getCoins(), 1500);

    // Answered: the next purchase goes.
    tap(done()->m_pOKButton);
    frame();
    tap(shop->m_pSlotButton[1]);
    frame();
    answerConfirmation(&TWLShopConfirmEventTarget::m_pBuyButton);
    ASSERT_TRUE(waitUntil([this] { return stack().back() == ScreenId::kPurchaseDone; }));
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    EXPECT_EQ(peer->requestsTo("shop/buyStuff.vq").size(), 2u);
    // 90 - 30 = 60 gems after pack 402.
    EXPECT_EQ(me->getGems(), 60);
    EXPECT_EQ(gameReactions.failures, 0);
}

TEST_F(CoinShopTest, AConfirmationAnotherScreenAskedForIsNotThisShopsPurchase) {
    useAccount(account());
    logInWithCatalogue();
    openShop();
    // The confirmation is filled and opened by the test, not by a slot tap, so its Buy must start
    // no purchase in this shop.
    confirm()->setTitle("Something else");
    confirm()->setDescription("Asked by another screen");
    open(ScreenId::kShopConfirm);
    answerConfirmation(&TWLShopConfirmEventTarget::m_pBuyButton);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCoinShop}));
    ASSERT_TRUE(framesThenSettled(30));
    EXPECT_TRUE(peer->requestsTo("shop/buyStuff.vq").empty());
}

TEST_F(CoinShopTest, OfflineTheShippedCatalogueSellsCoinPacksForTheGemsAVideoEarned) {
    // Offline setup: short fake-server ticks, request processing started so requests go to the
    // offline server, and a fresh local record.
    FakeServer::setTickInterval(std::chrono::milliseconds(20));
    manager()->startProcessing();
    initLocalUserRecord();
    setVideoSettings("video_ad_ready_zones = " + shoptest::zoneOfSlot(1) +
                     "\nvideo_ad_reward_amount = 5\nvideo_ad_currency_name = Gems\n");
    TWLSocialManager* social = TWLSocialManager::getInstance();
    auto loginData = std::make_unique<VRKOfflineLoginData>();
    loginData->setOwnAccount(true);
    loginData->setUserName("VENDOR-UUID");
    // An offline own-account login with no delegate; the record arrives through the offline
    // server.
    social->createMe(std::move(loginData), nullptr);
    ASSERT_TRUE(waitUntil([social] { return social->getMe()->isRecordLoaded(); }));
    TWLSocialUser* me = social->getMe();
    ASSERT_EQ(me->getGems(), 0);
    TWLShopStuffManager* catalogue = TWLShopStuffManager::getInstance();
    // The catalogue is requested from the offline server, and the test waits until coin packs are
    // in it.
    catalogue->requestStuffList(nullptr);
    ASSERT_TRUE(waitUntil([catalogue] { return !catalogue->getStuffList(TWLShopStuff::kStuffTypeCoinPack).empty(); }));
    // Every character, pet and boost on sale has its equipment record.
    TWLEquipmentManager::getInstance()->loadData(1);
    for (int type : {TWLShopStuff::kStuffTypeCharacter, TWLShopStuff::kStuffTypePet, TWLShopStuff::kStuffTypeBoost}) {
        EXPECT_EQ(catalogue->getAvailableStuffList(type).size(), catalogue->getStuffList(type).size()) << type;
        EXPECT_FALSE(catalogue->getStuffList(type).empty()) << type;
    }

    CoinShopEventTarget* shop = openShop();
    ASSERT_EQ(shop->getSlotStuff().size(), 4u);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_TRUE(shows(shop->m_pSlotDescriptionSprite[slot],
                          ("coin_" + std::to_string(shop->getSlotStuff()[slot].seq) + "_shop.png").c_str()))
            << "every pack has its picture";
    }
    // The offline server decides what the coin shop's video is worth.
    tap(shop->m_pAdButton);
    ASSERT_TRUE(waitUntil([me] { return me->getGems() != 0; }));
    // The settings say 5 gems, but the offline server pays 20, taking the wallet from 0 to 20.
    EXPECT_EQ(me->getGems(), 20);

    tap(shop->m_pSlotButton[0]);
    frame();
    EXPECT_STREQ(confirm()->m_pDescriptionLabelTTF->getString(), "Do you want to buy 1,000 Coins for 10 Gems?");
    answerConfirmation(&TWLShopConfirmEventTarget::m_pBuyButton);
    ASSERT_TRUE(waitUntil([this] { return stack().back() == ScreenId::kPurchaseDone; }));
    // 20 - 10 = 10 gems and 0 + 1000 = 1000 coins.
    EXPECT_EQ(me->getGems(), 10);
    EXPECT_EQ(me->getCoins(), 1000);
    EXPECT_EQ(getLocalUserValue(kMyUserKey, "coin"), "1000") << "the device's record keeps it";
    EXPECT_EQ(gameReactions.failures, 0);
    // The equipment manager loaded here is dropped so it does not carry into other tests.
    testsupport::forgetSingletons<TWLEquipmentManager>();
}

}  // namespace
