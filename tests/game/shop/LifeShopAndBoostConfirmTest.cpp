/*
 * Tests of the life shop and the boost confirmation popup, run through the shop screen fixture
 * against a scripted fake server. Each test builds an account object with account(), hands it to
 * useAccount, logs in with the catalogue and opens a screen. It then taps buttons, advances frames
 * and waits on the screen stack, the user's counters and the requests the peer recorded.
 * LifeShopTest adds helpers for opening the shop, finding its confirm and done popups and buying a
 * slot. BoostConfirmTest reuses them and reads the three last-used boost seqs. Popups open and
 * close over several frames, so stack checks follow frames(12), waitUntil or framesThenSettled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/shop/ShopScreenFixture.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/net/TWLTimeManager.h"
#include "game/account/TWLFacebookAppRequestDelegate.h"
#include "game/account/TWLFacebookAppRequestManager.h"
#include "game/shop/LifeShopEventTarget.h"
#include "game/shop/TWLBoostConfirmEventTarget.h"
#include "game/shop/TWLShopConfirmEventTarget.h"
#include "game/shop/TWLShopPurchaseDoneEventTarget.h"

using namespace VRKLibrary;

namespace {

// Five life packs: the second is off sale (still shown), the fifth has no slot.
constexpr char kLifeShopAndBoostConfirmPacks[] = R"("stuff": {
    "301": {"stuffType": "L", "buyType": 1, "price": 900, "qty": 1, "lives": 1, "slotPriority": 1},
    "302": {"stuffType": "L", "buyType": 2, "price": 5, "qty": 5, "lives": 5, "slotPriority": 2, "stuffStatus": 0},
    "303": {"stuffType": "L", "buyType": 2, "price": 9, "qty": 10, "lives": 10, "slotPriority": 3},
    "304": {"stuffType": "L", "buyType": 2, "price": 1600, "qty": 20, "lives": 20, "slotPriority": 4},
    "305": {"stuffType": "L", "buyType": 2, "price": 1, "qty": 1, "lives": 1, "slotPriority": 5}})";

// The last life was spent just now, so the lobby's stat bar gives none back during a test.
std::string account(int coins, int gems, int lives, const std::string& extra = "") {
    // The time is read at each call, so every account() restamps lifeRestoredTime in milliseconds.
    // The record also carries the wallet, the life count and boosts 201, 202 and 203. Then come
    // the five packs, and any extra text is spliced in before the closing brace, so it must begin
    // with a comma, as the errors case does.
    const std::string restored = std::to_string(secondsToMillis(TWLTimeManager::getInstance()->getCurrentTime()));
    return R"({"kind": "account", "record": {"memberSeq": "900", "nickName": "Guest", "lv": "3", "lifeRestoredTime": ")" +
           restored + R"(", "coin": )" +
           std::to_string(coins) + R"(, "gem": )" + std::to_string(gems) + R"(, "lifeCount": )" +
           std::to_string(lives) +
           R"(, "lastUsedMagicItemSeq1": "201", "lastUsedMagicItemSeq2": "202", "lastUsedMagicItemSeq3": "203"}, )" +
           kLifeShopAndBoostConfirmPacks + extra + "}";
}

// Fixture for the life shop, its Buy confirmation and its purchase-done popup, all found on the
// screen stack by id.
class LifeShopTest : public shoptest::ShopScreenFixture {
protected:
    // The twelve frames let the opening animation finish before the screen is looked up.
    LifeShopEventTarget* openShop() {
        open(ScreenId::kLifeShop);
        frames(12);
        return screen<LifeShopEventTarget>(ScreenId::kLifeShop);
    }
    // Looked up again on each call, so it reflects whatever is on the stack at that moment.
    TWLShopConfirmEventTarget* confirm() { return screen<TWLShopConfirmEventTarget>(ScreenId::kShopConfirm); }
    TWLShopPurchaseDoneEventTarget* done() { return screen<TWLShopPurchaseDoneEventTarget>(ScreenId::kPurchaseDone); }
    // A slot's confirmation answered with Buy.
    void buySlot(LifeShopEventTarget* shop, int slot) {
        tap(shop->m_pSlotButton[slot]);
        frame();
        ASSERT_EQ(stack().back(), ScreenId::kShopConfirm);
        tap(confirm()->m_pBuyButton);
        frame();
    }
};

// Pack 305 has slotPriority 5, and only four slots exist, so it never appears. Pack 302 has
// stuffStatus 0 but is still shown and enabled like the others.
TEST_F(LifeShopTest, TheSlotsShowTheFirstFourLifePacksOfferedOrNotAndNoAskFriendsButton) {
    useAccount(account(1000, 10, 2));
    logInWithCatalogue();
    LifeShopEventTarget* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kLifeShop}));
    std::vector<int> seqs;
    for (const TWLShopStuff& stuff : shop->getSlotStuff()) {
        seqs.push_back(stuff.seq);
    }
    EXPECT_EQ(seqs, (std::vector<int>{301, 302, 303, 304}));
    // Prices at or above a thousand get a thousands separator, so 1600 reads "1,600".
    const char* prices[] = {"900", "5", "9", "1,600"};
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(shop->m_pSlotButton[slot]->isVisible());
        EXPECT_TRUE(shop->m_pSlotButton[slot]->isEnabled());
        EXPECT_STREQ(shop->m_pSlotPriceLabelTTF[slot]->getString(), prices[slot]);
        // Each price label sits two units to the right of its currency icon's width.
        EXPECT_FLOAT_EQ(shop->m_pSlotPriceLabelTTF[slot]->getPosition().x,
                        shop->m_pSlotPriceIconSprite[slot]->getContentSize().width + 2);
    }
    engine::GESpriteFrame* title =
        engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("label_shoptitle_life.png");
    EXPECT_TRUE(shop->m_pTitleSprite->isFrameDisplayed(title));
    EXPECT_FALSE(shop->m_pAskFriendsButton->isVisible());
    EXPECT_FALSE(shop->m_pAskFriendsButton->isEnabled());
    EXPECT_FALSE(shop->m_pAskFriendsDescriptionSprite->isVisible());
}

// The button is hidden on every entry; offered, it asks the friends through
// the app-request manager with the shop as its delegate.
TEST_F(LifeShopTest, AskingFriendsMakesTheShopTheRequestsDelegateUntilItGoes) {
    useAccount(account(1000, 10, 2));
    logInWithCatalogue();
    LifeShopEventTarget* shop = openShop();
    TWLFacebookAppRequestManager* requests = TWLFacebookAppRequestManager::getInstance();
    // Offered as the scene file would, in place of the fourth slot.
    shop->m_pSlotButton[3]->setVisible(false);
    shop->m_pSlotButton[3]->setEnabled(false);
    shop->m_pAskFriendsButton->setVisible(true);
    shop->m_pAskFriendsButton->setEnabled(true);
    struct Listener : TWLFacebookAppRequestDelegate {
        void onAppRequestFinished(bool) override {}
    };
    // The result is thrown away, so the check after the tap counts only the tap's sound.
    effectsPlayed();
    tap(shop->m_pAskFriendsButton);
    EXPECT_EQ(effectsPlayed(), 1);
    EXPECT_EQ(requests->getMode(), TWLFacebookAppRequestManager::kModeAskLives);
    // Nobody to ask: the manager answered at once, and the button is back.
    EXPECT_TRUE(shop->m_pAskFriendsButton->isEnabled());

    // The delegate is set directly, then a failed request is reported; the button stays enabled.
    requests->delegate = shop;
    shop->onAppRequestFinished(false);
    EXPECT_TRUE(shop->m_pAskFriendsButton->isEnabled());
    shop->close();
    frames(12);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
    EXPECT_EQ(requests->delegate, nullptr) << "a released screen is nobody's delegate";

    // Another screen's delegation is left alone.
    Listener other;
    // This time the shop reopens while another listener holds the delegation, and closing the shop
    // must not clear it.
    shop = openShop();
    requests->delegate = &other;
    shop->close();
    frames(12);
    EXPECT_EQ(requests->delegate, &other);
    // Cleared because other lives on the stack; otherwise the singleton would keep a pointer to it
    // after the test ends.
    requests->delegate = nullptr;
}

// Slot 1 holds pack 302, which gives 5 lives for 5 gems even though it is off sale. Starting from
// 5 lives and 10 gems, the answer leaves 10 lives and 5 gems. Exactly one buyStuff request goes
// out, carrying stuffSeq 302 and price 5.
TEST_F(LifeShopTest, LivesArriveOnlyWithTheServersAgreementEvenAboveFive) {
    useAccount(account(1000, 10, 5));
    TWLSocialUser* me = logInWithCatalogue();
    LifeShopEventTarget* shop = openShop();
    tap(shop->m_pSlotButton[1]);
    frame();
    ASSERT_EQ(stack().back(), ScreenId::kShopConfirm);
    EXPECT_STREQ(confirm()->m_pTitleLabelTTF->getString(), "GET LIVES");
    EXPECT_STREQ(confirm()->m_pDescriptionLabelTTF->getString(), "Do you want to buy 5 Lives for 5 Gems?");
    tap(confirm()->m_pBuyButton);
    // Checked before a frame runs: a quick answer may already come in the next one.
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kLifeShop, ScreenId::kNetworkWait}));
    EXPECT_EQ(me->getLifeCount(), 5) << "no life before the answer";
    ASSERT_TRUE(waitUntil([this] { return stack().back() == ScreenId::kPurchaseDone; }));
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kLifeShop, ScreenId::kPurchaseDone}));
    EXPECT_EQ(me->getLifeCount(), 10) << "the shop sets no upper bound";
    EXPECT_EQ(me->getGems(), 5);
    EXPECT_STREQ(done()->m_pTitleLabelTTF->getString(), "GET LIVES");
    EXPECT_STREQ(done()->m_pDescriptionLabelTTF->getString(), "Your purchase was successful.");
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    const auto bought = peer->requestsTo("shop/buyStuff.vq");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(param(bought[0], "stuffSeq"), "302");
    EXPECT_EQ(param(bought[0], "price"), "5");
}

TEST_F(LifeShopTest, AFailedPurchaseChangesNothing) {
    // The errors entry makes the fake server answer buyStuff with code 500. Slot 2 holds pack 303,
    // which costs 9 gems, so a failure must leave 2 lives and 10 gems.
    useAccount(account(1000, 10, 2, R"(, "errors": {"shop/buyStuff.vq": {"code": 500}})"));
    TWLSocialUser* me = logInWithCatalogue();
    LifeShopEventTarget* shop = openShop();
    buySlot(shop, 2);
    // The failure is first seen through the game's reaction counter. After one more settled frame,
    // the connection-fail screen is on top.
    ASSERT_TRUE(waitUntil([this] { return gameReactions.failures > 0; }));
    ASSERT_TRUE(framesThenSettled(1));
    EXPECT_EQ(stack().back(), ScreenId::kConnectionFail);
    EXPECT_EQ(me->getLifeCount(), 2);
    EXPECT_EQ(me->getGems(), 10);
    // The purchase-done popup was never attached to any parent.
    EXPECT_EQ(done()->getParent(), nullptr);
}

// The buyType picks the currency: pack 301 (buyType 1) costs 900 coins, and pack 304 (buyType 2)
// costs 1600 gems. Each case has one unit too few, so tapping Buy opens that currency's shop over
// the life shop, with the done popup on top explaining the shortfall.
TEST_F(LifeShopTest, AShortWalletOpensTheShopOfTheCurrencyOverTheLifeShopAndSaysWhy) {
    struct Case {
        int slot;
        int coins;
        int gems;
        int shop;
        const char* word;
    };
    for (const Case& c :
         {Case{0, 899, 10, ScreenId::kCoinShop, "Not enough Coins: this pack costs 900 and you have 899."},
          Case{3, 1000, 1599, ScreenId::kGemShop, "Not enough Gems: this pack costs 1,600 and you have 1,599."}}) {
        SCOPED_TRACE(c.shop);
        useAccount(account(c.coins, c.gems, 2));
        logInWithCatalogue();
        // The lobby is shown again so each case starts from the same stack.
        show({ScreenId::kLobby});
        LifeShopEventTarget* shop = openShop();
        buySlot(shop, c.slot);
        ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kLifeShop, c.shop, ScreenId::kPurchaseDone}));
        EXPECT_STREQ(done()->m_pTitleLabelTTF->getString(), "GET LIVES");
        EXPECT_STREQ(done()->m_pDescriptionLabelTTF->getString(), c.word);
        tap(done()->m_pOKButton);
        frames(12);
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kLifeShop, c.shop}));
        // After OK, the popup manager lists only the life shop.
        EXPECT_EQ(TWLPopupManager::getInstance()->getPopups(), (std::list<VRKEventTarget*>{shop}));
        // All popups are closed and the screens settled, so the next case starts with the lobby
        // alone.
        TWLPopupManager::getInstance()->closeAllPopups();
        ASSERT_TRUE(framesThenSettled(15));
    }
    // A short wallet never reaches the server.
    EXPECT_TRUE(peer->requestsTo("shop/buyStuff.vq").empty());
}

TEST_F(LifeShopTest, CloseAndTheBackKeyShrinkTheShopAway) {
    useAccount(account(1000, 10, 2));
    logInWithCatalogue();
    LifeShopEventTarget* shop = openShop();
    // Close does not remove the shop at once; it leaves after the shrink, as does the back key
    // below.
    tap(shop->m_pShopCloseButton);
    frame();
    EXPECT_EQ(stack().back(), ScreenId::kLifeShop) << "the shop shrinks for 0.15 s first";
    frames(12);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
    shop = openShop();
    shop->backKeyPressed();
    frames(12);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
}

TEST_F(LifeShopTest, AVideoGivesGemsNeverLives) {
    useAccount(account(1000, 10, 2));
    // Slot 3's video zone is marked ready and rewards 3 gems, so the ad button is enabled and
    // labelled with that amount.
    setVideoSettings("video_ad_ready_zones = " + shoptest::zoneOfSlot(3) +
                     "\nvideo_ad_reward_amount = 3\nvideo_ad_currency_name = Gems\n");
    TWLSocialUser* me = logInWithCatalogue();
    LifeShopEventTarget* shop = openShop();
    EXPECT_TRUE(shop->m_pAdButton->isEnabled());
    EXPECT_STREQ(shop->m_pAdButtonLabelTTF->getString(), "Get 3 Free Gems!");
    tap(shop->m_pAdButton);
    ASSERT_TRUE(waitUntil([me] { return me->getGems() != 10; }));
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    // 10 gems plus the reward of 3 gives 13; lives stay at 2.
    EXPECT_EQ(me->getGems(), 13);
    EXPECT_EQ(me->getLifeCount(), 2);
    const auto rewards = peer->requestsTo("reward/giveMeGemRequest.vq");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(param(rewards[0], "fromWhere"), "AdColony - Life Shop");
}

// The boost confirmation popup, shown over the lobby with the same account data. Its answer field
// records the button that closed it.
class BoostConfirmTest : public LifeShopTest {
protected:
    TWLBoostConfirmEventTarget* openConfirm() {
        open(ScreenId::kBoostConfirm);
        frames(12);
        return screen<TWLBoostConfirmEventTarget>(ScreenId::kBoostConfirm);
    }
    // The three last-used boost seqs in slot order; the account starts them at 201, 202 and 203.
    static std::vector<int> boosts(TWLSocialUser* me) {
        return {me->getLastUsedMagicItemSeq1(), me->getLastUsedMagicItemSeq2(), me->getLastUsedMagicItemSeq3()};
    }
};

// Play is tapped, then Get Coin a frame later while the popup is still shrinking. The answer stays
// Play, so the second press is ignored.
TEST_F(BoostConfirmTest, PlayDropsAllThreeBoostsAndASecondPressChangesNothing) {
    useAccount(account(100, 10, 2));
    TWLSocialUser* me = logInWithCatalogue();
    ASSERT_EQ(boosts(me), (std::vector<int>{201, 202, 203}));
    TWLBoostConfirmEventTarget* popup = openConfirm();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kBoostConfirm}));
    tap(popup->m_pPlayButton);
    frame();
    tap(popup->m_pGetCoinButton);
    frame();
    EXPECT_EQ(popup->answer, TWLBoostConfirmEventTarget::kAnswerPlay);
    EXPECT_EQ(stack().back(), ScreenId::kBoostConfirm) << "the lobby hears of it when the shrink has ended";
    frames(12);
    // Once the shrink ends, the lobby opens the life-use screen, clears all three boosts to 0 and
    // leaves the 100 coins as they were.
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kLifeUse}))
        << "the lobby starts the run without boosts";
    EXPECT_EQ(popup->answer, TWLBoostConfirmEventTarget::kAnswerPlay);
    EXPECT_EQ(boosts(me), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(me->getCoins(), 100);
}

// The account and login are shared by both cases; each case opens a fresh popup.
TEST_F(BoostConfirmTest, GetCoinAndCloseKeepTheBoosts) {
    useAccount(account(100, 10, 2));
    TWLSocialUser* me = logInWithCatalogue();
    struct Case {
        // A pointer to member lets one loop tap a different button for each case.
        engine::GEMenuItemImage* TWLBoostConfirmEventTarget::*button;
        int answer;
        std::vector<int> after;
    };
    for (const Case& c :
         {Case{&TWLBoostConfirmEventTarget::m_pCloseButton, 3, {ScreenId::kLobby}},
          Case{&TWLBoostConfirmEventTarget::m_pGetCoinButton, 2, {ScreenId::kLobby, ScreenId::kCoinShop}}}) {
        SCOPED_TRACE(c.answer);
        TWLBoostConfirmEventTarget* popup = openConfirm();
        tap(popup->*(c.button));
        frames(12);
        EXPECT_EQ(stack(), c.after) << "Get Coin opens the coin shop over the lobby";
        EXPECT_EQ(popup->answer, c.answer);
        // Neither answer touches the boosts, which stay 201, 202 and 203.
        EXPECT_EQ(boosts(me), (std::vector<int>{201, 202, 203}));
    }
}

}  // namespace
