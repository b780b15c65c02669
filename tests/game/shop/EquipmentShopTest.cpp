/*
 * Drives the equipment shop screens end to end on top of the shop screen fixture. A scripted peer
 * serves an account JSON record with a chosen level and coin count, the player logs in with the
 * catalogue, and taps, frames and waits then move the screen stack. Card tests build cells
 * straight from a data source for one kind of goods. Shop tests open the character or pet shop,
 * press real buttons, and check the stack, the player's record, the card states and the requests
 * the peer logged. Detail popup tests set an item and state on the popup before opening it, and
 * preview hooks are installed around every test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/shop/ShopScreenFixture.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEScene.h"
#include "engine/extensions/GEScrollView.h"
#include "engine/extensions/GETableView.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/platform/GEUserDefault.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/foundation/VRKSimpleWebViewiOS.h"
#include "game/shop/CoinShopEventTarget.h"
#include "game/shop/EquipmentShopPopupEventTarget.h"
#include "game/screens/TWLAnimatedCharacterNode.h"
#include "game/screens/TWLAnimatedPetNode.h"
#include "game/screens/TWLShopPreviewScreenHooks.h"
#include "game/shop/ShopItemPreview.h"
#include "game/shop/TWLShopPreviewHooks.h"
#include "game/shop/TWLEquipmentShopTableViewCell.h"
#include "game/shop/TWLEquipmentShopTableViewDataSource.h"
#include "game/shop/TWLShopConfirmEventTarget.h"
#include "game/shop/TWLShopDetailPopupEventTarget.h"
#include "game/shop/TWLShopPurchaseDoneEventTarget.h"
#include "tests/support/GameState.h"

using namespace VRKLibrary;
using Cell = TWLEquipmentShopTableViewCell;

namespace {

// Builds the account reply as one JSON object: lv is sent as a quoted string, coin as a bare
// number, runner 1 and charm 101 are in use, and the goods come from the fixture. extra is pasted
// in just before the closing brace, so it must begin with a comma to add a top-level key. For
// example, account(3, 5000) gives "lv": "3" and "coin": 5000.
std::string account(int level, int coins, const std::string& extra = "") {
    return R"({"kind": "account", "record": {"memberSeq": "900", "nickName": "Guest", "lv": ")" +
           std::to_string(level) + R"(", "coin": )" + std::to_string(coins) +
           R"(, "gem": 500, "lifeCount": 5, "lastUsedCharacterSeq": "1", "lastUsedPetSeq": "101"}, "stuff": )" +
           shoptest::kShopGoods + extra + "}";
}

// What a shop card or the detail popup shows for a kind of goods.
enum class Preview { Bottle, Character, Pet };

// Sorts a preview by its dynamic type: a character node first, then a pet node. Anything else, a
// plain bottle sprite included, counts as a bottle.
Preview previewKind(engine::GENode* preview) {
    if (dynamic_cast<TWLAnimatedCharacterNode*>(preview) != nullptr) {
        return Preview::Character;
    }
    return dynamic_cast<TWLAnimatedPetNode*>(preview) != nullptr ? Preview::Pet : Preview::Bottle;
}

class EquipmentShopTest : public shoptest::ShopScreenFixture {
protected:
    // Equipment data loads only when the base set-up neither skipped the test nor failed fatally.
    // The preview hooks are installed in every case, so TearDown can always remove them.
    void SetUp() override {
        ShopScreenFixture::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) {
            TWLEquipmentManager::getInstance()->loadData(1);
        }
        // As the game registers them at launch.
        TWLShopPreviewHooks::install(&previews);
    }
    // Hooks go before the base tear-down and the play-data singleton is forgotten after it, so no
    // test sees another test's hooks or play state.
    void TearDown() override {
        TWLShopPreviewHooks::install(nullptr);
        ShopScreenFixture::TearDown();
        testsupport::forgetSingletons<TWLMainGamePlayDataManager>();
    }
    // Handed to TWLShopPreviewHooks by address; it lives as long as the test object and is
    // unhooked in TearDown.
    TWLShopPreviewScreenHooks previews;
    // Runs 12 frames after opening so the shop has finished appearing before its screen object is
    // looked up; the character shop is the default.
    EquipmentShopPopupEventTarget* openShop(ScreenId::Value id = ScreenId::kCharacterShop) {
        open(id);
        frames(12);
        return screen<EquipmentShopPopupEventTarget>(id);
    }
    // Returns null when the table view holds no cell at that index or the cell is of another
    // class.
    static Cell* card(EquipmentShopPopupEventTarget* shop, unsigned int index) {
        return dynamic_cast<Cell*>(shop->getTableView()->findCell(index));
    }
    TWLShopConfirmEventTarget* confirm() { return screen<TWLShopConfirmEventTarget>(ScreenId::kShopConfirm); }
    TWLShopPurchaseDoneEventTarget* done() { return screen<TWLShopPurchaseDoneEventTarget>(ScreenId::kPurchaseDone); }
    // Taps a card's Buy, requires the confirm popup on top, then taps the confirm popup's Buy,
    // with one frame after each tap. A failed assertion here ends only this helper, not the
    // calling test.
    void pressBuyOf(EquipmentShopPopupEventTarget* shop, unsigned int index) {
        tap(card(shop, index)->m_pBuyButton);
        frame();
        ASSERT_EQ(stack().back(), ScreenId::kShopConfirm);
        tap(confirm()->m_pBuyButton);
        frame();
    }
};

// Cards made by a list of the kind, as the shop's list makes them.
class EquipmentCardTest : public EquipmentShopTest {
protected:
    // Changes the data source's kind only when it differs, then asks for a cell with a null table
    // view, so no list has to be on screen.
    Cell* cardOf(int type, unsigned int index) {
        if (source.getType() != type) {
            source.setType(type);
        }
        engine::extension::GETableViewCell* made = source.getCellAtIndex(nullptr, index);
        return dynamic_cast<Cell*>(made);
    }
    // The data source that the card tests build their cells from.
    TWLEquipmentShopTableViewDataSource source;
};

// At level 3 the player owns runners 1 and 2 and uses runner 1 per the account record. Each case
// pairs a card index with the state, lock, buttons and price text that card must show.
TEST_F(EquipmentCardTest, EachCardShowsTheStateThePlayersRecordGivesIt) {
    useAccount(account(3, 5000));
    TWLSocialUser* me = logInWithCatalogue();
    me->getInventory()->addItem(1);
    me->getInventory()->addItem(2);
    struct Case {
        unsigned int index;
        int state;
        bool locked;
        bool buy;
        bool equip;
        bool like;
        const char* price;
    };
    // Level 3: runner 3 wants 4, runner 4 wants 6, runner 7 wants 15.
    const Case cases[] = {
        {0, Cell::kStateEquipped, false, false, false, false, nullptr},  // in use, though also owned
        {1, Cell::kStateEquip, false, false, true, false, nullptr},      // owned
        {2, Cell::kStateBuy, true, false, false, false, "6,000"},        // locked: no buying
        {3, Cell::kStateLike, true, false, false, false, "Like"},
        {6, Cell::kStateDraw, true, false, false, false, "80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Cell* cell = cardOf(TWLShopStuff::kStuffTypeCharacter, c.index);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getState(), c.state);
        EXPECT_EQ(cell->isLocked(), c.locked);
        EXPECT_EQ(cell->m_pBuyButton->isEnabled(), c.buy);
        EXPECT_EQ(cell->m_pEquipButton->isEnabled(), c.equip);
        EXPECT_EQ(cell->m_pFacebookLikeButton->isEnabled(), c.like);
        EXPECT_EQ(cell->m_pDetailInfoButton->isEnabled(), !c.locked);
        EXPECT_EQ(cell->m_pEquipedGuideNode->isVisible(), c.state == Cell::kStateEquipped);
        // The price box shows only when a price text is expected.
        EXPECT_EQ(cell->m_pPriceGuideNode->isVisible(), c.price != nullptr);
        // The mask covers a locked card unless that card can already be equipped.
        EXPECT_EQ(cell->m_pMaskSprite->isVisible(), c.locked && c.state != Cell::kStateEquip);
        if (c.price != nullptr) {
            EXPECT_STREQ(cell->m_pPriceLabelTTF->getString(), c.price);
            // The box must be exactly as wide as the label's x plus its width, so it ends where
            // the price text ends.
            EXPECT_FLOAT_EQ(cell->m_pPriceGuideNode->getContentSize().width,
                            cell->m_pPriceLabelTTF->getPosition().x + cell->m_pPriceLabelTTF->getContentSize().width);
        }
        // The mask text is "Unlock at \nLevel " followed by the required level in the equipment
        // record of the card's stuff.
        if (c.locked && c.state != Cell::kStateEquip) {
            const std::string unlock =
                "Unlock at \nLevel " + std::to_string(TWLEquipmentManager::getInstance()->find(
                                                          cell->getStuff().seq)->requiredLevel);
            EXPECT_EQ(cell->m_pMaskDescriptonLabelTTF->getString(), unlock);
        }
        // Index 6 is the last card, and it draws no separator below itself.
        EXPECT_EQ(cell->m_pSeparatorSprite->isVisible(), c.index != 6) << "no separator after the last card";
    }
    // The draw is not offered: even unlocked, its card takes no press.
    useAccount(account(20, 5000));
    logInWithCatalogue();
    Cell* draw = cardOf(TWLShopStuff::kStuffTypeCharacter, 6);
    EXPECT_EQ(draw->getState(), Cell::kStateDraw);
    EXPECT_FALSE(draw->isLocked());
    EXPECT_FALSE(draw->m_pBuyButton->isEnabled());
    EXPECT_TRUE(draw->m_pBuyButton->isVisible());
    // A free charm nobody owns nor uses is equipped without buying.
    TWLSocialManager::getInstance()->getMe()->setLastUsedPetSeq(0);
    Cell* free = cardOf(TWLShopStuff::kStuffTypePet, 0);
    EXPECT_EQ(free->getState(), Cell::kStateEquip);
    EXPECT_TRUE(free->m_pEquipButton->isEnabled());
}

// At level 20, with charm 101 in use, pet cards 1, 4 and 5 are for sale, and only card 5 shows the
// special bottle.
TEST_F(EquipmentCardTest, APetForSaleForFourHundredFiftyGemsIsInTheSpecialBottle) {
    useAccount(account(20, 5000));
    logInWithCatalogue();
    struct Case {
        unsigned int index;
        bool special;
    };
    for (const Case& c : {Case{1, false}, Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(c.index);
        Cell* cell = cardOf(TWLShopStuff::kStuffTypePet, c.index);
        ASSERT_EQ(cell->getState(), Cell::kStateBuy);
        EXPECT_TRUE(cell->m_pBuyPetGuideNode->isVisible());
        EXPECT_FALSE(cell->m_pEquipPetGuideNode->isVisible());
        EXPECT_EQ(cell->m_pSpecialBottleSprite->isVisible(), c.special);
        EXPECT_EQ(cell->m_pNormalBottleSprite->isVisible(), !c.special);
        // The buy-charm box is the card's image container. It stays hidden while the bottle sprite
        // tagged kShopPreviewTag in the same node is what shows.
        EXPECT_EQ(cell->imageContainer, cell->m_pBuyPetGuideLayerColor);
        engine::GENode* bottle = cell->m_pBuyPetGuideNode->getChildByTag(kShopPreviewTag);
        ASSERT_NE(bottle, nullptr);
        EXPECT_EQ(previewKind(bottle), Preview::Bottle);
        EXPECT_NE(dynamic_cast<engine::GESprite*>(bottle), nullptr);
        EXPECT_FALSE(cell->m_pBuyPetGuideLayerColor->isVisible());
    }
    // The charm in use is shown free of its bottle, animated; one picture at a time.
    Cell* inUse = cardOf(TWLShopStuff::kStuffTypePet, 0);
    EXPECT_EQ(inUse->getState(), Cell::kStateEquipped);
    EXPECT_TRUE(inUse->m_pEquipPetGuideNode->isVisible());
    EXPECT_EQ(inUse->m_pBuyPetGuideNode->getChildByTag(kShopPreviewTag), nullptr);
    engine::GENode* floating = inUse->m_pEquipPetGuideNode->getChildByTag(kShopPreviewTag);
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(previewKind(floating), Preview::Pet);
    // The animated charm takes its index from the resource key in its equipment record.
    EXPECT_EQ(static_cast<TWLAnimatedPetNode*>(floating)->getIndex(), petIndexFromKey(TWLEquipmentManager::getInstance()->find(inUse->getStuff().seq)->resourceKey));
    // A character always stands animated.
    Cell* runner = cardOf(TWLShopStuff::kStuffTypeCharacter, 1);
    engine::GENode* standing = runner->m_pCharacterGuideNode->getChildByTag(kShopPreviewTag);
    ASSERT_NE(standing, nullptr);
    EXPECT_EQ(previewKind(standing), Preview::Character);
    EXPECT_EQ(static_cast<TWLAnimatedCharacterNode*>(standing)->getIndex(),
              characterIndexFromKey(TWLEquipmentManager::getInstance()->find(runner->getStuff().seq)->resourceKey));
    // The 450-gem charm wears the rare tag.
    Cell* rare = cardOf(TWLShopStuff::kStuffTypePet, 5);
    EXPECT_TRUE(rare->m_pPetTag->isVisible());
    EXPECT_FALSE(rare->m_pCharacterTag->isVisible());
}

// At level 3 with exactly 3,000 coins the player buys runner card 1, priced 3,000, so the wallet
// ends at 0.
TEST_F(EquipmentShopTest, BuyingARunnerEquipsItOnlyWhenTheServerAgreed) {
    useAccount(account(3, 3000));
    TWLSocialUser* me = logInWithCatalogue();
    EquipmentShopPopupEventTarget* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCharacterShop}));
    ASSERT_EQ(card(shop, 1)->getState(), Cell::kStateBuy);
    tap(card(shop, 1)->m_pBuyButton);
    frame();
    // The confirm popup must be on top; if the Buy press also counted as a touch of the card, the
    // detail popup would appear.
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCharacterShop, ScreenId::kShopConfirm}))
        << "a press of Buy is no touch of the card";
    EXPECT_STREQ(confirm()->m_pTitleLabelTTF->getString(), "WENDLER SHOP");
    EXPECT_STREQ(confirm()->m_pDescriptionLabelTTF->getString(), "Do you want to buy 'Sprout' for 3,000 Coins?");
    tap(confirm()->m_pBuyButton);
    // Checked before a frame runs: a quick answer may already come in the next one.
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCharacterShop, ScreenId::kNetworkWait}));
    EXPECT_EQ(me->getLastUsedCharacterSeq(), 1) << "nothing changes before the answer";
    // Waits for the server's answer to bring up the purchase-done popup.
    ASSERT_TRUE(waitUntil([this] { return stack().back() == ScreenId::kPurchaseDone; }));
    EXPECT_EQ(me->getLastUsedCharacterSeq(), 2);
    EXPECT_NE(me->getInventory()->getItemCount(2), nullptr);
    EXPECT_EQ(me->getCoins(), 0);
    EXPECT_STREQ(done()->m_pTitleLabelTTF->getString(), "WENDLER SHOP");
    EXPECT_STREQ(done()->m_pDescriptionLabelTTF->getString(), "Your purchase was successful.");
    // Runner 2 is now in use, and runner 1, still owned, falls back to Equip.
    EXPECT_EQ(card(shop, 1)->getState(), Cell::kStateEquipped);
    EXPECT_EQ(card(shop, 0)->getState(), Cell::kStateEquip);
    // Waits for every request to settle so the log is complete before the buy requests are
    // counted.
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    const auto bought = peer->requestsTo("shop/buyStuff.vq");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(param(bought[0], "stuffSeq"), "2");
    EXPECT_EQ(param(bought[0], "price"), "3000");
}

// The peer holds buy answers until they are released. With 6,000 coins the 3,000 runner is
// affordable twice, so a wallet left at 3,000 shows only one sale went through.
TEST_F(EquipmentShopTest, ARunnerOnItsWayIsNotBoughtAgainEvenWhenTheWaitOverlayWentEarly) {
    useAccountHoldingBuys(account(3, 6000));
    TWLSocialUser* me = logInWithCatalogue();
    EquipmentShopPopupEventTarget* shop = openShop();
    pressBuyOf(shop, 1);
    ASSERT_TRUE(waitUntil([this] { return peer->requestsTo("shop/buyStuff.vq").size() == 1; }));
    // One overlay serves every wait: another call's end takes it down.
    screens->popTarget(screens->getTarget(ScreenId::kNetworkWait));
    frame();
    ASSERT_EQ(card(shop, 1)->getState(), Cell::kStateBuy) << "nothing changes before the answer";
    // A second press on the pending card must end with nothing over the shop and no second
    // request. The confirm popup is tapped through if it appears.
    tap(card(shop, 1)->m_pBuyButton);
    frame();
    if (stack().back() == ScreenId::kShopConfirm) {
        tap(confirm()->m_pBuyButton);
        frame();
    }
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCharacterShop}));
    // Lets the held answer through.
    peer->release("buy");
    ASSERT_TRUE(waitUntil([this] { return stack().back() == ScreenId::kPurchaseDone; }));
    // Runs 30 more frames and waits for requests to settle, which gives any late duplicate time to
    // show.
    ASSERT_TRUE(framesThenSettled(30));
    EXPECT_EQ(peer->requestsTo("shop/buyStuff.vq").size(), 1u);
    EXPECT_EQ(me->getCoins(), 3000);
    EXPECT_EQ(card(shop, 1)->getState(), Cell::kStateEquipped);
    // The game must not have reacted to any failure either.
    EXPECT_EQ(gameReactions.failures, 0);
}

TEST_F(EquipmentShopTest, AFailedPurchaseChangesNothing) {
    // The extra top-level key makes the peer answer the buy request with code 500.
    useAccount(account(3, 5000, R"(, "errors": {"shop/buyStuff.vq": {"code": 500}})"));
    TWLSocialUser* me = logInWithCatalogue();
    EquipmentShopPopupEventTarget* shop = openShop();
    pressBuyOf(shop, 1);
    ASSERT_TRUE(waitUntil([this] { return gameReactions.failures > 0; }));
    ASSERT_TRUE(framesThenSettled(1));
    EXPECT_EQ(stack().back(), ScreenId::kConnectionFail);
    EXPECT_EQ(me->getLastUsedCharacterSeq(), 1);
    EXPECT_EQ(me->getInventory()->getItemCount(2), nullptr);
    EXPECT_EQ(me->getCoins(), 5000);
    EXPECT_EQ(card(shop, 1)->getState(), Cell::kStateBuy);
    // A done screen with no parent shows that no success popup was ever attached.
    EXPECT_EQ(done()->getParent(), nullptr);
}

TEST_F(EquipmentShopTest, ARunnerBoughtWhoseAnswerWasLostShowsTheServersWalletAtTheNextStart) {
    // The server sells the runner, and the answer is lost on its way back.
    const std::string sold = account(3, 5000);
    // The buy route answers with the same account JSON, with "lose": true put right after its
    // opening brace by insert(1, ...), giving {"lose": true, "kind": ...}.
    useAccount(sold, R"("/shop/buyStuff.vq": )" + std::string(sold).insert(1, R"("lose": true, )"));
    TWLSocialUser* me = logInWithCatalogue();
    EquipmentShopPopupEventTarget* shop = openShop();
    pressBuyOf(shop, 1);
    ASSERT_TRUE(waitUntil([this] { return gameReactions.failures > 0; }));
    ASSERT_TRUE(framesThenSettled(1));
    EXPECT_EQ(stack().back(), ScreenId::kConnectionFail);
    EXPECT_EQ(me->getCoins(), 5000) << "the game heard of no sale";
    EXPECT_EQ(me->getLastUsedCharacterSeq(), 1);
    // The connection-fail screen is a purchase-done event target, and its OK button is pressed
    // here.
    tap(screen<TWLShopPurchaseDoneEventTarget>(ScreenId::kConnectionFail)->m_pOKButton);
    // The popup's OK plays on offline: the lobby alone once that is done.
    ASSERT_TRUE(waitUntil([this] { return stack() == std::vector<int>{ScreenId::kLobby}; }));
    ASSERT_TRUE(framesThenSettled(1));
    EXPECT_EQ(peer->requestsTo("shop/buyStuff.vq").size(), 1u) << "nothing is sent again";

    // The next online start reads what the server kept.
    manager()->stopProcessing();
    TWLSocialManager::purgeInstance();
    me = logInWithCatalogue();
    // The record now holds 2,000, which is 5,000 less the 3,000 the server took for the runner.
    EXPECT_EQ(me->getCoins(), 2000);
    EXPECT_EQ(peer->requestsTo("shop/buyStuff.vq").size(), 1u);
}

TEST_F(EquipmentShopTest, AShortWalletOpensTheCoinShopOverTheShop) {
    // 2,999 coins is one short of the 3,000 runner.
    useAccount(account(3, 2999));
    logInWithCatalogue();
    EquipmentShopPopupEventTarget* shop = openShop();
    pressBuyOf(shop, 1);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCharacterShop, ScreenId::kCoinShop}));
    // Only the character shop is in the popup manager's list; the coin shop sits on the screen
    // stack above it without joining that list.
    EXPECT_EQ(TWLPopupManager::getInstance()->getPopups(), (std::list<VRKEventTarget*>{shop}));
    ASSERT_TRUE(framesThenSettled(30));
    EXPECT_TRUE(peer->requestsTo("shop/buyStuff.vq").empty());
    // The coin shop's own close leaves the character shop open.
    tap(screen<CoinShopEventTarget>(ScreenId::kCoinShop)->m_pShopCloseButton);
    frames(12);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCharacterShop}));
}

TEST_F(EquipmentShopTest, TheCoinShopsLifeButtonClosesTheShopThatSentThePlayer) {
    useAccount(account(3, 2999));
    logInWithCatalogue();
    EquipmentShopPopupEventTarget* shop = openShop();
    pressBuyOf(shop, 1);
    frames(12);
    auto* coins = screen<CoinShopEventTarget>(ScreenId::kCoinShop);
    // The tag-3 sibling of the close button is the life button, the same tag the currency bar test
    // uses.
    tap(coins->m_pShopCloseButton->getParent()->getChildByTag(3));
    frames(12);
    // Both the coin shop and the character shop under it are gone, leaving the life shop over the
    // lobby.
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kLifeShop}));
}

TEST_F(EquipmentShopTest, EquippingAnOwnedRunnerNeedsNoServer) {
    // No coins and runner 2 owned locally: equipping changes the record within a single frame.
    useAccount(account(3, 0));
    TWLSocialUser* me = logInWithCatalogue();
    me->getInventory()->addItem(2);
    EquipmentShopPopupEventTarget* shop = openShop();
    ASSERT_EQ(card(shop, 1)->getState(), Cell::kStateEquip);
    tap(card(shop, 1)->m_pEquipButton);
    frame();
    EXPECT_EQ(me->getLastUsedCharacterSeq(), 2);
    EXPECT_EQ(card(shop, 1)->getState(), Cell::kStateEquipped);
    EXPECT_EQ(card(shop, 0)->getState(), Cell::kStateEquip);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCharacterShop}));
    ASSERT_TRUE(framesThenSettled(10));
    EXPECT_TRUE(peer->requestsTo("shop/buyStuff.vq").empty());
}

TEST_F(EquipmentShopTest, ARunnerPutInUseStaysInUseAfterARestartUntilARunHasReportedIt) {
    struct Case {
        const char* name;
        bool bought;
    };
    // Runs once for a runner that was bought and once for one already owned and put in use.
    for (const Case& c : {Case{"bought", true}, Case{"owned and put in use", false}}) {
        SCOPED_TRACE(c.name);
        // The server's record names runner 1 until a run reports another.
        std::string routes;
        // Each of these routes answers with the same level-3 record naming runner 1, and
        // beforePlay returns only a life key. Every route string ends in a comma, so the
        // beforePlay entry closes the object.
        for (const char* path : {"member/guestDefaultUserInfo.vq", "shop/stuffList.vq", "shop/buyStuff.vq"}) {
            routes += std::string("\"/") + path + "\": " + account(3, 3000) + ",";
        }
        peer->setScript("{\"routes\": {" + routes + R"("/game/beforePlay.vq": {"data": {"lifeKey": "k1"}}}})");
        TWLSocialUser* me = logInWithCatalogue();
        EquipmentShopPopupEventTarget* shop = openShop();
        if (c.bought) {
            pressBuyOf(shop, 1);
            ASSERT_TRUE(waitUntil([this] { return stack().back() == ScreenId::kPurchaseDone; }));
        } else {
            me->getInventory()->addItem(2);
            // Reloads so card 1 turns from Buy to Equip after the inventory change.
            shop->getTableView()->reloadData();
            tap(card(shop, 1)->m_pEquipButton);
        }
        ASSERT_EQ(me->getLastUsedCharacterSeq(), 2);

        // Killed and started again: the store is read back from its file, the record asked anew.
        const auto restart = [this] {
            show({ScreenId::kLobby});
            engine::GEUserDefault::purgeSharedUserDefault();
            TWLSocialManager::getInstance()->clearUsers();
            return logInWithCatalogue();
        };
        me = restart();
        // The server's record says runner 1, but the locally kept choice of 2 wins; the charm
        // stays at 101 as the record gives it.
        EXPECT_EQ(me->getLastUsedCharacterSeq(), 2);
        EXPECT_EQ(me->getLastUsedPetSeq(), 101);
        shop = openShop();
        EXPECT_EQ(card(shop, 1)->getState(), Cell::kStateEquipped);

        // A run reports it; from then on the server's record holds the choice.
        TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
        // The play data takes its equipment from the user and sends beforePlay online; that
        // request must carry characterSeq 2.
        play->setEquipmentFromUser(*me);
        play->setPlayMode(TWLMainGamePlayDataManager::kPlayModeOnline);
        play->requestBeforePlay();
        ASSERT_TRUE(waitUntil([play] { return !play->isRequestPending(); }));
        const auto reported = peer->requestsTo("game/beforePlay.vq");
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(param(reported.back(), "characterSeq"), "2");
        me = restart();
        // Once the run has reported it, the local choice no longer overrides, so the record's
        // runner 1 comes back.
        EXPECT_EQ(me->getLastUsedCharacterSeq(), 1) << "the record, which this server did not change";
        // Resets the stack and the users so the next case logs in fresh.
        show({ScreenId::kLobby});
        TWLSocialManager::getInstance()->clearUsers();
    }
}

TEST_F(EquipmentShopTest, ClosingTheLikePageBuysNothingByItself) {
    // At level 10 with 100 coins, card 3 offers a Like.
    useAccount(account(10, 100));
    TWLSocialUser* me = logInWithCatalogue();
    VRKSimpleWebViewiOS::shownUrls().clear();
    EquipmentShopPopupEventTarget* shop = openShop();
    Cell* liked = card(shop, 3);
    ASSERT_EQ(liked->getState(), Cell::kStateLike);
    // The button and the card again while the page is up: one page only.
    shop->onCellButtonClicked(liked);
    shop->onCellButtonClicked(liked);
    frame();
    // Two presses still show exactly one URL.
    ASSERT_EQ(VRKSimpleWebViewiOS::shownUrls().size(), 1u);
    EXPECT_EQ(VRKSimpleWebViewiOS::shownUrls()[0], EquipmentShopPopupEventTarget::kLikePageUrl);
    EXPECT_TRUE(shop->isWebViewOpen());

    // The page's own close button.
    VRKSimpleWebViewiOS* page = nullptr;
    // Keeps the first web view among the running scene's children and ignores any later match.
    engine::GEArray* children = director->getRunningScene()->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
        page = page != nullptr ? page : dynamic_cast<VRKSimpleWebViewiOS*>(children->objectAtIndex(i));
    }
    ASSERT_NE(page, nullptr);
    // Closes the page through its own handler, as its close button would.
    page->actionClose(nullptr);
    frame();
    EXPECT_FALSE(shop->isWebViewOpen());
    // The liked runner costs 9,000 coins: only Buy with its wallet test gets it.
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCharacterShop, ScreenId::kShopConfirm}));
    EXPECT_STREQ(confirm()->m_pDescriptionLabelTTF->getString(), "Do you want to buy 'Comet' for 9,000 Coins?");
    tap(confirm()->m_pBuyButton);
    frame();
    // 100 coins fall short of 9,000, so the coin shop replaces the confirm popup and no buy
    // request goes out.
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCharacterShop, ScreenId::kCoinShop}));
    ASSERT_TRUE(framesThenSettled(30));
    EXPECT_TRUE(peer->requestsTo("shop/buyStuff.vq").empty());
    EXPECT_EQ(me->getCoins(), 100);
    EXPECT_EQ(me->getInventory()->getItemCount(4), nullptr);
}

TEST_F(EquipmentShopTest, TouchingACardShowsItsDetailUnlessItIsLocked) {
    // In the pet shop at level 3, card 1 is open and card 2 is locked.
    useAccount(account(3, 100));
    logInWithCatalogue();
    EquipmentShopPopupEventTarget* shop = openShop(ScreenId::kPetShop);
    // The card's picture, away from its buttons.
    Cell* open = card(shop, 1);
    ASSERT_FALSE(open->isLocked());
    // Tapping the picture node, away from the card's buttons, counts as touching the card.
    tap(open->m_pBuyPetGuideNode);
    frame();
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kPetShop, ScreenId::kShopDetail}));
    auto* detail = screen<TWLShopDetailPopupEventTarget>(ScreenId::kShopDetail);
    EXPECT_EQ(detail->getItemSeq(), 102);
    EXPECT_EQ(detail->getCellState(), Cell::kStateBuy);
    EXPECT_FALSE(detail->showConfetti);
    EXPECT_TRUE(detail->m_pBuyPetGuideNode->isVisible());
    EXPECT_TRUE(detail->m_pNormalBottleSprite->isVisible());
    EXPECT_STREQ(detail->m_pNameLabelTTF->getString(), TWLEquipmentManager::getInstance()->find(102)->name.c_str());
    const TWLEquipmentData* record = TWLEquipmentManager::getInstance()->find(102);
    // The description joins the record's brief and detail texts with "\n \n" between them.
    EXPECT_EQ(std::string(detail->m_pDescriptionLabelTTF->getString()),
              record->briefDescription + "\n \n" + record->detailDescription);
    // A short text fills the box from its top.
    engine::extension::GEScrollView* scroll = detail->getScrollView();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getContainer(), detail->m_pScrollNode);
    // When the text fits, the scroll node is exactly as tall as the view and the offset stays at
    // 0.
    EXPECT_FLOAT_EQ(detail->m_pScrollNode->getContentSize().height, scroll->getViewSize().height);
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, 0.0f);
    tap(detail->m_pOKButton);
    frame();
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kPetShop}));

    Cell* locked = card(shop, 2);
    ASSERT_TRUE(locked->isLocked());
    // The same tap on a locked card opens nothing.
    tap(locked->m_pBuyPetGuideNode);
    frame();
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kPetShop}));
}

TEST_F(EquipmentShopTest, TheListIsDrawnWithItsCards) {
    useAccount(account(3, 5000));
    logInWithCatalogue();
    EquipmentShopPopupEventTarget* shop = openShop();
    Cell* buy = card(shop, 1);
    ASSERT_NE(buy, nullptr);
    // Pixels are read at design coordinates taken from a button's middle.
    const engine::GEPoint button = middleOf(buy->m_pBuyButton);
    // The buy button's green, left of its caption and above the price line.
    const enginetest::RGBA green = pixelAtDesign(button.x - 44, button.y - 6);
    // Each channel may differ from the expected value by up to 30.
    EXPECT_NEAR(green.r, 0x4F, 30);
    EXPECT_NEAR(green.g, 0x8F, 30);
    EXPECT_NEAR(green.b, 0x5A, 30);
    // The card of the runner in use shows no buy button there.
    const engine::GEPoint inUse = middleOf(card(shop, 0)->m_pEquipedGuideNode);
    // At the same offset on the in-use card only the green channel is checked.
    const enginetest::RGBA marker = pixelAtDesign(inUse.x - 44, inUse.y - 6);
    EXPECT_NEAR(marker.g, 0x8F, 30);
    EXPECT_EQ(card(shop, 0)->m_pBuyButton->isVisible(), false);
    // Creates the directory named by SHOP_SCREENSHOT_DIR and saves the drawn frame into it.
    std::filesystem::create_directories(SHOP_SCREENSHOT_DIR);
    EXPECT_TRUE(view->saveFrameToPNG(std::string(SHOP_SCREENSHOT_DIR) + "/equipment_shop_list.png"));
}

}  // namespace

namespace {

class ShopDetailPopupTest : public EquipmentShopTest {
protected:
    // Looks up the stuff by seq and kind, sets it and the state on the popup, and turns confetti
    // off, all before the popup opens.
    TWLShopDetailPopupEventTarget* showDetail(int seq, int stuffType, int state) {
        auto* detail = screen<TWLShopDetailPopupEventTarget>(ScreenId::kShopDetail);
        detail->setItem(*TWLShopStuffManager::getInstance()->findStuff(seq, stuffType), state);
        detail->showConfetti = false;
        open(ScreenId::kShopDetail);
        return detail;
    }
    // Taps OK, runs one frame, and requires the stack to be back to the lobby alone.
    void closeDetail(TWLShopDetailPopupEventTarget* detail) {
        tap(detail->m_pOKButton);
        frame();
        ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
    }
};

TEST_F(ShopDetailPopupTest, TheCharmIsBottledBeforeItIsOwnedAndTheOldPictureGoes) {
    // At level 20 with 0 coins; both sprite sheets are loaded so the previews can be built.
    useAccount(account(20, 0));
    logInWithCatalogue();
    engine::GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("shop_item_pet.plist");
    engine::GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("shop_item_ch.plist");
    struct Case {
        int seq;
        int type;
        int state;
        // A member pointer picks which of the popup's three boxes the case expects to hold the
        // preview.
        engine::GELayerColor* TWLShopDetailPopupEventTarget::*box;
        bool special;
        Preview shown;
    };
    const Case cases[] = {
        {112, TWLShopStuff::kStuffTypePet, Cell::kStateBuy, &TWLShopDetailPopupEventTarget::m_pBuyPetGuideLayerColor,
         true, Preview::Bottle},
        {111, TWLShopStuff::kStuffTypePet, Cell::kStateLike,
         &TWLShopDetailPopupEventTarget::m_pBuyPetGuideLayerColor, false, Preview::Bottle},
        {112, TWLShopStuff::kStuffTypePet, Cell::kStateDraw,
         &TWLShopDetailPopupEventTarget::m_pEquipPetGuideLayerColor, false, Preview::Pet},
        {2, TWLShopStuff::kStuffTypeCharacter, Cell::kStateEquip,
         &TWLShopDetailPopupEventTarget::m_pCharacterGuideLayerColor, false, Preview::Character},
    };
    for (const Case& c : cases) {
        // Folds seq and state into one trace number: seq 112 with state s traces as 1120 + s.
        SCOPED_TRACE(c.seq * 10 + c.state);
        TWLShopDetailPopupEventTarget* detail = showDetail(c.seq, c.type, c.state);
        engine::GELayerColor* box = detail->*(c.box);
        // The popup's placeholder must be that box, and the box stays hidden behind the preview.
        EXPECT_EQ(detail->placeholder, box);
        EXPECT_FALSE(box->isVisible());
        int previews = 0;
        // Counts tagged previews across the three boxes' parents. Exactly one means the previous
        // case's picture went when the popup was reused.
        for (engine::GELayerColor* any : {detail->m_pCharacterGuideLayerColor, detail->m_pEquipPetGuideLayerColor,
                                          detail->m_pBuyPetGuideLayerColor}) {
            previews += any->getParent()->getChildByTag(kShopPreviewTag) != nullptr ? 1 : 0;
        }
        EXPECT_EQ(previews, 1);
        engine::GENode* preview = box->getParent()->getChildByTag(kShopPreviewTag);
        ASSERT_NE(preview, nullptr);
        // The preview's scaled height must fit the box height, allowing 0.01 for float error.
        EXPECT_LE(preview->getContentSize().height * preview->getScale(), box->getContentSize().height + 0.01f);
        EXPECT_LE(preview->getScale(), 1.0f) << "never enlarged";
        EXPECT_EQ(previewKind(preview), c.shown);
        // Only the cases that use the buy box show a bottle, and the special or normal bottle must
        // match the case.
        if (c.box == &TWLShopDetailPopupEventTarget::m_pBuyPetGuideLayerColor) {
            EXPECT_EQ(detail->m_pSpecialBottleSprite->isVisible(), c.special);
            EXPECT_EQ(detail->m_pNormalBottleSprite->isVisible(), !c.special);
        }
        closeDetail(detail);
    }
}

TEST_F(ShopDetailPopupTest, ALongTextScrollsAndStartsAtItsTop) {
    useAccount(account(20, 0));
    logInWithCatalogue();
    engine::GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("shop_item_ch.plist");
    TWLShopDetailPopupEventTarget* detail = showDetail(2, TWLShopStuff::kStuffTypeCharacter, Cell::kStateBuy);
    engine::extension::GEScrollView* scroll = detail->getScrollView();
    ASSERT_NE(scroll, nullptr);
    const float view = scroll->getViewSize().height;
    const float font = detail->m_pDescriptionLabelTTF->getFontSize();
    const float content = detail->m_pScrollNode->getContentSize().height;
    // The content height is the larger of the view and the name plus the description plus three
    // font sizes of margin.
    EXPECT_FLOAT_EQ(content, std::max(view, detail->m_pNameLabelTTF->getContentSize().height +
                                                detail->m_pDescriptionLabelTTF->getContentSize().height + 3 * font));
    // The name sits one font size below the top of the content.
    EXPECT_FLOAT_EQ(detail->m_pNameLabelTTF->getPosition().y,
                    content - font - detail->m_pNameLabelTTF->getContentSize().height);
    // With a view of 200 and content of 260, for example, the offset is -60, which brings the top
    // of the content into the view.
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, view - content) << "the top of the text shows first";
    closeDetail(detail);

    // A longer text than the box holds.
    TWLEquipmentData* record = const_cast<TWLEquipmentData*>(TWLEquipmentManager::getInstance()->find(3));
    record->detailDescription = std::string(60, 'x') + "\n" + std::string(400, 'y');
    for (int line = 0; line < 12; ++line) {
        record->detailDescription += "\nline " + std::to_string(line);
    }
    detail = showDetail(3, TWLShopStuff::kStuffTypeCharacter, Cell::kStateBuy);
    scroll = detail->getScrollView();
    const float longContent = detail->m_pScrollNode->getContentSize().height;
    EXPECT_GT(longContent, scroll->getViewSize().height);
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, scroll->getViewSize().height - longContent);
    closeDetail(detail);
    // Reloading restores the record changed above.
    TWLEquipmentManager::getInstance()->loadData(1);
}

}  // namespace

namespace {

TEST_F(EquipmentShopTest, TheCurrencyBarSwitchesToTheOtherShopsAndCloseShrinksTheShopAway) {
    useAccount(account(3, 0));
    logInWithCatalogue();
    struct Case {
        int tag;
        int shop;
    };
    // Currency bar tags 1, 2 and 3 open the gem, coin and life shops, each one replacing the pet
    // shop.
    for (const Case& c : {Case{1, ScreenId::kGemShop}, Case{2, ScreenId::kCoinShop}, Case{3, ScreenId::kLifeShop}}) {
        SCOPED_TRACE(c.shop);
        // Each case starts from the lobby alone.
        show({ScreenId::kLobby});
        EquipmentShopPopupEventTarget* shop = openShop(ScreenId::kPetShop);
        tap(shop->m_pShopCloseButton->getParent()->getChildByTag(c.tag));
        frames(2);
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, c.shop}));
    }
    show({ScreenId::kLobby});
    EquipmentShopPopupEventTarget* shop = openShop();
    tap(shop->m_pShopCloseButton);
    frame();
    EXPECT_EQ(stack().back(), ScreenId::kCharacterShop) << "it shrinks for 0.15 s first";
    // After 12 more frames the shrink has finished and the shop is gone.
    frames(12);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
}

}  // namespace

namespace {

TEST_F(EquipmentShopTest, ALikedCharmBoughtAfterThePageIsThankedForTheLike) {
    // At level 10 with 6,000 coins, pet card 2 offers a Like, and closing the page leads to the
    // confirm popup for that charm.
    useAccount(account(10, 6000));
    TWLSocialUser* me = logInWithCatalogue();
    EquipmentShopPopupEventTarget* shop = openShop(ScreenId::kPetShop);
    Cell* liked = card(shop, 2);
    ASSERT_EQ(liked->getState(), Cell::kStateLike);
    tap(liked->m_pFacebookLikeButton);
    frame();
    ASSERT_TRUE(shop->isWebViewOpen());
    VRKSimpleWebViewiOS* page = nullptr;
    engine::GEArray* children = director->getRunningScene()->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
        page = page != nullptr ? page : dynamic_cast<VRKSimpleWebViewiOS*>(children->objectAtIndex(i));
    }
    ASSERT_NE(page, nullptr);
    page->actionClose(nullptr);
    frame();
    ASSERT_EQ(stack().back(), ScreenId::kShopConfirm);
    EXPECT_STREQ(confirm()->m_pTitleLabelTTF->getString(), "CHARM SHOP");
    tap(confirm()->m_pBuyButton);
    frame();
    ASSERT_TRUE(waitUntil([this] { return stack().back() == ScreenId::kPurchaseDone; }));
    EXPECT_STREQ(done()->m_pTitleLabelTTF->getString(), "CHARM SHOP");
    // A plain purchase says "Your purchase was successful."; a purchase after the Like page gets
    // this thank-you text.
    EXPECT_STREQ(done()->m_pDescriptionLabelTTF->getString(), "Thanks, we like you too! \nEnjoy this Charm!");
    // Charm 104 is now in use, and the wallet of 6,000 ends at 0.
    EXPECT_EQ(me->getLastUsedPetSeq(), 104);
    EXPECT_EQ(me->getCoins(), 0);
}

}  // namespace
