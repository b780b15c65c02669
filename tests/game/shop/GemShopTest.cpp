/*
 * Drives the gem shop end to end against a scripted peer server and a scripted in-app store queue.
 * Each test asserts what a purchase path does to the player's gems, the screen stack, the store's
 * queued transactions and the requests the peer received. GemShopTest scripts the peer's routes
 * (account, catalogue, purchase answer), logs a guest in with the real-money catalogue, and opens
 * or closes the shop. Its helpers can leave paid transactions in the store's file before the store
 * glue reads it. OfflineGemShopTest buys through the same UI against the offline server, and
 * LostQueueFileTest damages the store's queue file between two starts; because state lives in
 * singletons, looping tests reset the store and social manager after each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/shop/ShopScreenFixture.h"
#include "engine/core/base64.h"
#include "engine/platform/GEMessageBox.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/account/LocalUserRecord.h"
#include "game/account/VRKOfflineLoginData.h"
#include "game/foundation/MessageBoxModal.h"
#include "game/foundation/PayloadCipher.h"
#include "game/net/FakeServer.h"
#include "game/net/StoreReceipt.h"
#include "game/net/TWLHttpFakeServerProcessor.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/run/TWLSimpleRestoreManager.h"
#include "game/screens/LobbyEventTarget.h"
#include "game/screens/RankPanelSupport.h"
#include "game/screens/RestoreResultConfirmEventTarget.h"
#include "game/shop/GemShopEventTarget.h"
#include "game/shop/InAppStoreBridge.h"
#include "game/shop/TWLShopPurchaseDoneEventTarget.h"
#include "game/shop/TWLShopPurchaseErrorEventTarget.h"
#include "game/shop/TWLShopPurchaseErrorReportedEventTarget.h"
#include "game/shop/VRKInAppStoreItem.h"

using namespace VRKLibrary;

namespace {
// Route the purchase answer is served from. Tests count requests to it to tell how many receipts
// reached the server, and useStoreServer turns it into a route key by adding a leading slash.
constexpr char kBuyPath[] = "shop/buyCashItem.vq";

// Four gem packs (out of slotPriority order) and a coin pack; the fourth
// gem pack's product is one the store does not sell.
constexpr char kCatalogue[] = R"({"data": {"cashItemList": [
    {"seq": 702, "productId": "runner.gems.55", "cashPrice": 4.99, "imgTag": "gem_702_shop.png", "itemType": "G",
     "slotPriority": 2},
    {"seq": 701, "productId": "runner.gems.10", "cashPrice": 1, "imgTag": "gem_701_shop.png", "itemType": "G",
     "slotPriority": 1},
    {"seq": 703, "productId": "runner.gems.120", "cashPrice": 9.99, "imgTag": "gem_703_shop.png", "itemType": "G",
     "slotPriority": 3},
    {"seq": 799, "productId": "runner.gems.gone", "cashPrice": 19.99, "imgTag": "gem_704_shop.png",
     "itemType": "G", "slotPriority": 4},
    {"seq": 601, "productId": "runner.coins.5000", "cashPrice": 0.99, "imgTag": "coin_401_shop.png",
     "itemType": "C", "slotPriority": 1}]}})";

// Record every login route answers with: a guest holding 10 gems and 500 coins, so a test that
// expects nothing credited checks the balance against 10.
constexpr char kAccount[] =
    R"({"kind": "account", "record": {"memberSeq": "900", "nickName": "Guest", "lv": "1", "coin": 500, "gem": 10,
        "lifeCount": 0},
        "stuff": {"401": {"stuffType": "I", "buyType": 2, "price": 10, "qty": 1000}}})";

// Adds shop steps on top of ShopScreenFixture: scripting the peer's routes, logging in with the
// real-money catalogue, opening and closing the shop, reading the store queue and decoding the
// receipts that were sent.
class GemShopTest : public shoptest::ShopScreenFixture {
protected:
    // The account's paths, the catalogue, and the store paths as given.
    void useStoreServer(const std::string& buyAnswer, const std::string& extraRoutes = "") {
        // The routes object is built as raw JSON text. Every entry but the buy route ends with a
        // comma, so extraRoutes must begin with its own leading comma, as every caller's does.
        std::string routes;
        // The three account routes answer alike, so whichever login path the game takes it sees
        // the same 10-gem record.
        for (const char* path : {"member/guestDefaultUserInfo.vq", "member/defaultUserInfo.vq", "shop/stuffList.vq"}) {
            routes += std::string("\"/") + path + "\": " + kAccount + ",";
        }
        routes += std::string("\"/shop/cashItemList.vq\": ") + kCatalogue + ",";
        // buyAnswer goes in as raw JSON: an object answers every purchase alike, while an array
        // (as in the 500/312 and resend tests) gives its entries to successive purchase requests,
        // as those tests' totals show.
        routes += "\"/" + std::string(kBuyPath) + "\": " + buyAnswer;
        // Looping tests add a per-case dummy route through extraRoutes so each iteration's script
        // text differs from the last.
        peer->setScript("{\"routes\": {" + routes + extraRoutes + "}}");
    }
    // The guest with the peer's record, the real-money catalogue fetched and
    // the store's product answer in.
    TWLSocialUser* logInWithCashCatalogue() {
        // The fixture's login handles the account; the cash list is requested separately
        // afterwards.
        TWLSocialUser* me = logInWithCatalogue();
        TWLShopInAppItemManager* items = TWLShopInAppItemManager::getInstance();
        // Completion is detected by polling until the gem kind's list is non-empty, not through
        // the argument.
        items->requestCashItemList(nullptr);
        // EXPECT rather than ASSERT because gtest's fatal assertions only compile in functions
        // returning void; on a timeout the failure is recorded and the login still returns.
        EXPECT_TRUE(waitUntil([items] { return !items->getCashItemList(TWLShopCashItem::kKindGems).empty(); }));
        frames(3);
        return me;
    }
    // Twelve frames let the opening animation finish before the slots are read; callers that need
    // the target check it for null.
    GemShopEventTarget* openShop() {
        open(ScreenId::kGemShop);
        frames(12);  // the shop springs open
        return screen<GemShopEventTarget>(ScreenId::kGemShop);
    }
    void closeShop(GemShopEventTarget* shop) {
        // Fifteen frames let the closing transition end before the next stack assertion.
        tap(shop->m_pShopCloseButton);
        frames(15);
    }
    // The queue the shop's payments land in: scripting an outcome here decides what the next press
    // in the shop does, as the cancel and pending tests rely on.
    static SKPaymentQueue* store() { return SKPaymentQueue::defaultQueue(); }
    // Renders each queued transaction as productId:state, such as runner.gems.55 followed by the
    // numeric deferred state, so the whole queue compares against expected strings in one
    // assertion.
    static std::vector<std::string> queuedStates() {
        std::vector<std::string> states;
        for (const SKPaymentTransaction& transaction : store()->transactions()) {
            states.push_back(transaction.productIdentifier + ":" + std::to_string(transaction.transactionState));
        }
        return states;
    }
    // A paid transaction in the store's file, as an earlier start left it;
    // made before the store glue exists (the start reads the file).
    static std::string leavePaidTransaction(const char* productId) {
        // Approves, adds a payment and keeps the new transaction's id, then purges the in-memory
        // queue. The paid transaction is then only in the store's file, and the next start reads
        // it back: the purchase test later still finds this id queued.
        store()->scriptOutcome(SKPaymentQueue::Outcome::kApprove);
        store()->addPayment(SKProduct{productId, ""});
        const std::string id = store()->transactions().back().transactionIdentifier;
        SKPaymentQueue::purgeDefaultQueue();
        return id;
    }
    // The lobby as a new entry shows it.
    // The lobby shown and its arrival checks (the resend among them) run,
    // which happens once its entrance transition ends.
    void enterLobby() {
        // ASSERT_TRUE works here because the helper returns void, but a timeout only leaves this
        // helper and the caller carries on.
        show({ScreenId::kLobby});
        ASSERT_TRUE(waitUntil([this] {
            auto* lobby = screen<VRKLibrary::LobbyEventTarget>(ScreenId::kLobby);
            return lobby != nullptr && lobby->getArrivalCheckCount() > 0;
        }));
    }
    // Undoes the base64 step applied to the receipt parameter so StoreReceipt::verify sees the
    // store's bytes as the server would.
    static std::string receiptOf(const testsupport::PeerRequest& request) {
        const std::string base64 = param(request, "receipt");
        unsigned char* bytes = nullptr;
        // base64Decode allocates the output buffer and returns its length; the bytes are copied
        // into a string by length, so zero bytes in a receipt survive, and the buffer is then
        // released with delete[].
        const int length = engine::base64Decode(reinterpret_cast<const unsigned char*>(base64.data()),
                                                static_cast<unsigned int>(base64.size()), &bytes);
        std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
        delete[] bytes;
        return text;
    }
};

// Runs the shop twice, first with the store's product request failing and then with it answering,
// checking slot order, prices, pictures and which slots accept a press.
TEST_F(GemShopTest, TheSlotsShowTheGemPacksAndOnlyProductsTheStoreSellsCanBeBought) {
    useStoreServer(R"({"data": {}})");
    // The store cannot be reached: no product answer, every slot disabled.
    SKProductsRequest::setScriptedFailure(true);
    logInWithCashCatalogue();
    // With no product answer the store glue reports no products, and all four slots below are
    // disabled.
    EXPECT_EQ(inAppStoreGetState(), VRKInAppStoreIOS::kStateNoProducts);
    GemShopEventTarget* shop = openShop();
    ASSERT_NE(shop, nullptr);
    // Four slots for the four gem packs; the coin pack is in its own list and gets no slot.
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_FALSE(shop->m_pSlotButton[slot]->isEnabled()) << slot;
    }
    tap(shop->m_pSlotButton[0]);
    frames(3);
    // The stack is unchanged, so the disabled slot pushed no wait overlay.
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kGemShop})) << "a disabled slot takes no press";
    closeShop(shop);

    // The list again with the store answering: the unsold product's slot stays off.
    SKProductsRequest::setScriptedFailure(false);
    // Asks again now that failures are off. The wait polls the store's ready state, not the list,
    // because the list is already non-empty from the first request.
    TWLShopInAppItemManager::getInstance()->requestCashItemList(nullptr);
    ASSERT_TRUE(waitUntil([] { return inAppStoreGetState() == VRKInAppStoreIOS::kStateReady; }));
    shop = openShop();
    // Slots follow slotPriority, not catalogue order: seq 701 (priority 1) comes first though it
    // is listed second, and its integer price 1 shows as $1.00.
    const char* prices[] = {"$1.00", "$4.99", "$9.99", "$19.99"};
    const char* pictures[] = {"gem_701_shop.png", "gem_702_shop.png", "gem_703_shop.png", "gem_704_shop.png"};
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_STREQ(shop->m_pSlotPriceLabelTTF[slot]->getString(), prices[slot]);
        engine::GESpriteFrame* frame =
            engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(pictures[slot]);
        EXPECT_TRUE(frame != nullptr && shop->m_pSlotDescriptionSprite[slot]->isFrameDisplayed(frame));
        // Only slot 3 is off: its product runner.gems.gone is the one the scripted store does not
        // sell, so slot < 3 is the expected enabled set.
        EXPECT_EQ(shop->m_pSlotButton[slot]->isEnabled(), slot < 3);
    }
    // Each card's picture shows how many gems its pack gives.
    expectFiguresOfTheirOwn({shop->m_pSlotDescriptionSprite.begin(), shop->m_pSlotDescriptionSprite.end()});
    // The coin pack lands in the coin kind's list, with its 0.99 price kept as the text "0.99".
    const auto& coins = TWLShopInAppItemManager::getInstance()->getCashItemList(TWLShopCashItem::kKindCoins);
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0].cashPrice, "0.99");
    // The gem button of the currency bar changes nothing here.
    engine::GENode* gemButton = shop->m_pShopCloseButton->getParent()->getChildByTag(1);
    tap(gemButton);
    frames(15);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kGemShop}));
}

TEST_F(GemShopTest, AnApprovedPurchaseIsCreditedWhenTheServerConfirmsItsReceiptAndOnlyItsTransactionEnds) {
    useStoreServer(R"({"data": {"resultAmount": "120", "itemType": "G"}})");
    // An older paid transaction of the same product, left from an earlier start.
    const std::string older = leavePaidTransaction("runner.gems.55");
    TWLSocialUser* me = logInWithCashCatalogue();
    frames(2);
    GemShopEventTarget* shop = openShop();
    // Slot 1 is runner.gems.55 (priority 2), the same product as the older transaction, so the
    // test can show that the credit and the finish follow the new transaction's id and not the
    // product.
    ASSERT_TRUE(shop->m_pSlotButton[1]->isEnabled());

    // The success message is captured from stdout, where it is logged when no message-box
    // presenter is set.
    testing::internal::CaptureStdout();
    tap(shop->m_pSlotButton[1]);
    // One frame after the press the wait overlay is on top; the shop is back on top only after the
    // server's answer.
    frame();
    EXPECT_EQ(stack().back(), ScreenId::kNetworkWait);
    ASSERT_TRUE(waitUntil([this] { return stack().back() == ScreenId::kGemShop; }));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Your purchase was successful."), std::string::npos);

    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    ASSERT_EQ(peer->requestsTo("check/webServerCheck.vq").size(), 1u);
    const auto buys = peer->requestsTo(kBuyPath);
    ASSERT_EQ(buys.size(), 1u);
    // cashItemSeq is the pressed pack's catalogue seq, 702 for runner.gems.55.
    EXPECT_EQ(param(buys[0], "cashItemSeq"), "702");
    EXPECT_EQ(param(buys[0], "itemType"), "G");
    EXPECT_EQ(param(buys[0], "environment"), "test");
    // The decoded receipt must verify as the store signed it; its transaction id must equal the
    // separate transactionId parameter and differ from the older one.
    const std::optional<StoreReceipt> receipt = StoreReceipt::verify(receiptOf(buys[0]));
    ASSERT_TRUE(receipt.has_value()) << "the store's receipt goes to the server as it is";
    EXPECT_EQ(receipt->productId, "runner.gems.55");
    EXPECT_EQ(param(buys[0], "transactionId"), receipt->transactionId);
    EXPECT_NE(receipt->transactionId, older);

    // resultAmount "120" replaces the starting 10; adding would have given 130.
    EXPECT_EQ(me->getGems(), 120) << "the server's total, not an increment";
    // One transaction is left, and it is the older one, so finishing goes by transaction id.
    ASSERT_EQ(store()->transactions().size(), 1u);
    EXPECT_EQ(store()->transactions()[0].transactionIdentifier, older) << "only the confirmed transaction ends";
    EXPECT_EQ(gameReactions.failures, 0);
}

// In a window the app sets the in-game modal as the message box's presenter.
TEST_F(GemShopTest, InAWindowThePurchaseMessageIsAModalThatOnlyItsOKCloses) {
    // With the modal as presenter, GEMessageBox shows the in-game modal; the presenter is set back
    // to null before the headless check at the end.
    engine::GESetMessageBoxPresenter(&MessageBoxModal::present);
    useStoreServer(R"({"data": {"resultAmount": "120", "itemType": "G"}})");
    logInWithCashCatalogue();
    GemShopEventTarget* shop = openShop();
    // The same design-space point is sampled before and after so the panel's colour can be
    // compared with what the shop drew there.
    const enginetest::RGBA underneath = pixelAtDesign(150, 228);
    tap(shop->m_pSlotButton[1]);
    ASSERT_TRUE(waitUntil([] { return MessageBoxModal::shown() != nullptr; }));
    MessageBoxModal* box = MessageBoxModal::shown();
    EXPECT_EQ(box->getMessage(), TWLShopInAppItemManager::kSuccessMessage);
    EXPECT_EQ(box->getTitle(), "");
    // The panel covers the shop, in the palette's dark UI colour.
    const enginetest::RGBA panel = pixelAtDesign(150, 228);
    EXPECT_FALSE(panel == underneath);
    EXPECT_EQ(panel, kMessageBoxPanel);

    // A second message waits behind the first; nothing below takes a touch.
    engine::GEMessageBox("Second", "notice");
    EXPECT_EQ(MessageBoxModal::shown(), box);
    EXPECT_EQ(box->getQueuedCount(), 1u);
    // A press on the shop's close button while the modal is up leaves the shop on top, so touches
    // below the modal are taken by it.
    tap(shop->m_pShopCloseButton);
    frames(15);
    EXPECT_EQ(stack().back(), ScreenId::kGemShop);

    // The OK rect is in the box's local space; its centre is converted to world space for tapAt.
    const engine::GERect ok = box->getButtonRect();
    const engine::GEPoint okMiddle = box->convertToWorldSpace(
        engine::GEPoint(ok.origin.x + ok.size.width / 2, ok.origin.y + ok.size.height / 2));
    tapAt(okMiddle);
    // The first OK shows the queued message, with its title, in the same modal object instead of
    // closing it.
    ASSERT_EQ(MessageBoxModal::shown(), box);
    EXPECT_EQ(box->getMessage(), "Second");
    EXPECT_EQ(box->getTitle(), "notice");
    tapAt(okMiddle);
    EXPECT_EQ(MessageBoxModal::shown(), nullptr);
    // After the last OK the sampled pixel matches the shop again, so none of the panel is left
    // drawn.
    EXPECT_EQ(pixelAtDesign(150, 228), underneath);
    engine::GESetMessageBoxPresenter(nullptr);

    // Headless there is only the logged line.
    engine::GEMessageBox("Third", "");
    EXPECT_EQ(MessageBoxModal::shown(), nullptr);
}

TEST_F(GemShopTest, ACancelledOrFailedPaymentClosesTheOverlayAndSendsNothing) {
    for (SKPaymentQueue::Outcome outcome : {SKPaymentQueue::Outcome::kCancel, SKPaymentQueue::Outcome::kFail}) {
        // The name labels the trace and makes the case's dummy route.
        const char* name = outcome == SKPaymentQueue::Outcome::kCancel ? "cancel" : "fail";
        SCOPED_TRACE(name);
        // The purchase answer is a success, but the test expects it never to be requested.
        useStoreServer(R"({"data": {"resultAmount": "120", "itemType": "G"}})",
                       std::string(R"(, "/case/)") + name + R"(": {})");
        TWLSocialUser* me = logInWithCashCatalogue();
        GemShopEventTarget* shop = openShop();
        // Scripted just before the press, so the payment that press starts is cancelled or failed.
        store()->scriptOutcome(outcome);
        tap(shop->m_pSlotButton[0]);
        frame();
        EXPECT_EQ(stack().back(), ScreenId::kNetworkWait);
        ASSERT_TRUE(waitUntil([this] { return stack().back() == ScreenId::kGemShop; }));
        // Ten frames and settled requests give a late purchase request time to show up.
        ASSERT_TRUE(framesThenSettled(10));
        EXPECT_TRUE(peer->requestsTo(kBuyPath).empty());
        EXPECT_EQ(me->getGems(), 10);
        EXPECT_TRUE(store()->transactions().empty()) << "a failed payment is finished at once";
        EXPECT_EQ(inAppStoreGetState(), VRKInAppStoreIOS::kStateReady) << "the next purchase can start";
        closeShop(shop);
        // The store and social singletons are reset so the next outcome starts from a fresh login
        // and an empty queue.
        testsupport::forgetStore();
        TWLSocialManager::purgeInstance();
    }
}

// A payment waiting for a parent's approval may wait for days: the shop lets
// it go, the store takes no other payment until it ends, and its end is
// handled once when it comes.
TEST_F(GemShopTest, APendingPaymentLetsTheShopGoAndKeepsTheStoreBusyUntilItEnds) {
    // end is how the pending payment is resolved; gems is the expected total (55 from resultAmount
    // when approved, the starting 10 when declined); buys is how many purchase requests that case
    // adds.
    struct Case {
        const char* name;
        SKPaymentQueue::Outcome end;
        int gems;
        std::size_t buys;
    };
    const Case cases[] = {
        {"approved", SKPaymentQueue::Outcome::kApprove, 55, 1},
        {"declined", SKPaymentQueue::Outcome::kFail, 10, 0},
    };
    // Expected queue entry: the pack of slot 1 in the deferred state.
    const std::string deferred = "runner.gems.55:" + std::to_string(SKPaymentTransaction::kDeferred);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useStoreServer(R"({"data": {"resultAmount": "55", "itemType": "G"}})",
                       std::string(R"(, "/case/)") + c.name + R"(": {})");
        // Requests pile up across iterations, so each case counts from its own start.
        const std::size_t buysBefore = peer->requestsTo(kBuyPath).size();
        TWLSocialUser* me = logInWithCashCatalogue();
        TWLShopInAppItemManager* items = TWLShopInAppItemManager::getInstance();
        GemShopEventTarget* shop = openShop();
        store()->scriptOutcome(SKPaymentQueue::Outcome::kPending);
        tap(shop->m_pSlotButton[1]);
        frame();
        EXPECT_EQ(stack().back(), ScreenId::kNetworkWait);
        // The payment reaches the store once the web server check has come
        // back, and the store's news of it at the next frame.
        ASSERT_TRUE(waitUntil([] {
            return !store()->transactions().empty() && inAppStoreGetState() == VRKInAppStoreIOS::kStatePurchasing;
        }));
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kGemShop})) << "the wait overlay went";
        // Only the deferred transaction is queued.
        EXPECT_EQ(queuedStates(), (std::vector<std::string>{deferred}));
        EXPECT_FALSE(items->isPurchaseUnderWay()) << "the other shops take their purchases meanwhile";
        EXPECT_FALSE(items->hasIncompletePurchase()) << "nothing paid to resend";

        // Another pack waits for the store: the press asks nobody.
        const std::size_t checks = peer->requestsTo("check/webServerCheck.vq").size();
        tap(shop->m_pSlotButton[0]);
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kGemShop}));
        ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
        EXPECT_EQ(peer->requestsTo("check/webServerCheck.vq").size(), checks);
        // The store's call log has no add for runner.gems.10 (slot 0), so the press never reached
        // the store.
        EXPECT_EQ(std::count(store()->calls().begin(), store()->calls().end(), "add runner.gems.10"), 0);
        // The shop closes, and opens again with every slot waiting for the store.
        closeShop(shop);
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
        shop = openShop();
        // All four slots are off while the deferred payment is open, the three sold packs among
        // them.
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_FALSE(shop->m_pSlotButton[slot]->isEnabled()) << slot;
        }
        closeShop(shop);

        // Ends the deferred transaction with the case's outcome; the waits below show the queue
        // emptying and the store becoming ready again.
        ASSERT_TRUE(store()->resolvePending(store()->transactions()[0].transactionIdentifier, c.end));
        ASSERT_TRUE(waitUntil([] {
            return store()->transactions().empty() && inAppStoreGetState() == VRKInAppStoreIOS::kStateReady;
        }));
        ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
        EXPECT_EQ(me->getGems(), c.gems);
        // An approved end sends one receipt and a declined one none, each counted from this case's
        // start.
        EXPECT_EQ(peer->requestsTo(kBuyPath).size(), buysBefore + c.buys);
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
        EXPECT_EQ(gameReactions.failures, 0);
        testsupport::forgetStore();
        TWLSocialManager::purgeInstance();
    }
}

TEST_F(GemShopTest, AServerFailureKeepsThePaidTransactionFor312ItEndsIt) {
    // answer is the server's first reply to the purchase; kept says whether the paid transaction
    // stays queued after it, true for 500 and false for 312.
    struct Case {
        const char* name;
        const char* answer;
        bool kept;
    };
    const Case cases[] = {
        {"500", R"({"code": 500})", true},
        {"312", R"({"code": 312})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A route of the case's own, so that every case's script is a new one.
        useStoreServer(std::string("[") + c.answer + R"(, {"data": {"resultAmount": "70", "itemType": "G"}}])",
                       std::string(R"(, "/case/)") + c.name + R"(": {})");
        const std::size_t before = peer->requestsTo(kBuyPath).size();
        TWLSocialUser* me = logInWithCashCatalogue();
        GemShopEventTarget* shop = openShop();
        tap(shop->m_pSlotButton[0]);
        // Slot 0 pays for runner.gems.10 under the store's default outcome, and the server's
        // failure reaches the listener as one failure.
        ASSERT_TRUE(waitUntil([this] { return gameReactions.failures == 1; }));
        ASSERT_TRUE(framesThenSettled(5));
        EXPECT_EQ(me->getGems(), 10);
        EXPECT_EQ(store()->transactions().size(), c.kept ? 1u : 0u);
        // While the transaction is kept the store stays purchasing and takes no new payment; after
        // 312 it is ready.
        EXPECT_EQ(inAppStoreGetState(), c.kept ? VRKInAppStoreIOS::kStatePurchasing : VRKInAppStoreIOS::kStateReady)
            << "the store waits while the paid transaction is unfinished";

        // The player goes on offline: the offline lobby sends nothing, and a
        // kept transaction waits in the store.
        auto* failPopup = screen<TWLShopPurchaseDoneEventTarget>(ScreenId::kConnectionFail);
        ASSERT_NE(failPopup, nullptr);
        tap(failPopup->m_pOKButton);
        ASSERT_TRUE(waitUntil([this] { return stack() == std::vector<int>{ScreenId::kLobby}; }));
        ASSERT_TRUE(waitUntil([this] {
            auto* lobby = screen<VRKLibrary::LobbyEventTarget>(ScreenId::kLobby);
            return lobby != nullptr && lobby->getArrivalCheckCount() > 0;
        }));
        ASSERT_TRUE(framesThenSettled(30));
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
        // before + 1 counts only the failed first request, so the lobby's checks sent nothing
        // more.
        EXPECT_EQ(peer->requestsTo(kBuyPath).size(), before + 1);
        EXPECT_EQ(store()->transactions().size(), c.kept ? 1u : 0u);

        // Online again: the lobby sends a kept transaction once more and the
        // server's second answer credits it; an ended one is not sent.
        frames(40);  // the fade to the lobby ends
        // A fresh social manager and login stand for the next start.
        TWLSocialManager::purgeInstance();
        TWLSocialUser* again = logInWithCashCatalogue();
        enterLobby();
        if (c.kept) {
            // 70 is the array's second answer, taken as the total.
            ASSERT_TRUE(waitUntil([again] { return again->getGems() == 70; }));
            ASSERT_TRUE(waitUntil([this] { return stack() == std::vector<int>{ScreenId::kLobby}; }));
            EXPECT_TRUE(store()->transactions().empty());
            ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
            // The resend is this case's second purchase request.
            EXPECT_EQ(peer->requestsTo(kBuyPath).size(), before + 2);
        } else {
            ASSERT_TRUE(framesThenSettled(30));
            EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
            EXPECT_EQ(again->getGems(), 10);
            EXPECT_EQ(peer->requestsTo(kBuyPath).size(), before + 1);
        }
        frames(40);  // the fade to the lobby ends
        // Processing, the store, the social manager and the failure count are reset so the next
        // case's first failure is seen as failures == 1.
        manager()->stopProcessing();
        testsupport::forgetStore();
        TWLSocialManager::purgeInstance();
        gameReactions.failures = 0;
    }
}

TEST_F(GemShopTest, TheLobbySendsEveryUnfinishedTransactionInTurnAndClosesTheOverlayAfterTheLast) {
    // Two answers in turn, 20 then 75; the final total of 75 shows both were applied in that
    // order.
    useStoreServer(R"([{"data": {"resultAmount": "20", "itemType": "G"}}, {"data": {"resultAmount": "75", "itemType": "G"}}])");
    // Two paid transactions left in the store's file, the runner.gems.10 one first.
    const std::string first = leavePaidTransaction("runner.gems.10");
    const std::string second = leavePaidTransaction("runner.gems.55");
    TWLSocialUser* me = logInWithCashCatalogue();
    TWLShopInAppItemManager* items = TWLShopInAppItemManager::getInstance();
    // Each record ties a product to its catalogue seq, which the resend sends as cashItemSeq (701
    // and 702 below).
    items->savePendingPurchase(701, "runner.gems.10");
    items->savePendingPurchase(702, "runner.gems.55");
    frames(2);
    testing::internal::CaptureStdout();
    enterLobby();
    EXPECT_TRUE(items->isResending());
    // The counter starts at the number of unfinished transactions, two here.
    EXPECT_EQ(items->getResendCounter(), 2);
    EXPECT_EQ(stack().back(), ScreenId::kNetworkWait);
    // Waits for the first request, then for the second, so they are seen one after the other.
    ASSERT_TRUE(waitUntil([&] { return peer->requestsTo(kBuyPath).size() == 1; }));
    frames(2);
    ASSERT_TRUE(waitUntil([&] { return peer->requestsTo(kBuyPath).size() == 2; }));
    // The wait overlay leaves only after the last answer.
    ASSERT_TRUE(waitUntil([this] { return stack().back() == ScreenId::kLobby; }));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Your purchase was successful."), std::string::npos);
    const auto buys = peer->requestsTo(kBuyPath);
    EXPECT_EQ(param(buys[0], "transactionId"), first);
    EXPECT_EQ(param(buys[0], "cashItemSeq"), "701");
    EXPECT_EQ(param(buys[1], "transactionId"), second);
    EXPECT_EQ(param(buys[1], "cashItemSeq"), "702");
    EXPECT_EQ(me->getGems(), 75);
    EXPECT_FALSE(items->isResending());
    EXPECT_TRUE(store()->transactions().empty());
}

TEST_F(GemShopTest, TheFirstFailureEndsTheResendAndItsOverlayAndKeepsWhatIsLeft) {
    // Every purchase request answers 500.
    useStoreServer(R"({"code": 500})");
    const std::string first = leavePaidTransaction("runner.gems.10");
    leavePaidTransaction("runner.gems.55");
    logInWithCashCatalogue();
    TWLShopInAppItemManager* items = TWLShopInAppItemManager::getInstance();
    items->savePendingPurchase(701, "runner.gems.10");
    items->savePendingPurchase(702, "runner.gems.55");
    enterLobby();
    EXPECT_EQ(items->getResendCounter(), 2);
    // The first 500 ends the whole resend.
    ASSERT_TRUE(waitUntil([this] { return gameReactions.failures == 1; }));
    ASSERT_TRUE(framesThenSettled(5));
    EXPECT_FALSE(items->isResending());
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kConnectionFail}))
        << "the overlay went with the failure";
    const auto buys = peer->requestsTo(kBuyPath);
    ASSERT_EQ(buys.size(), 1u) << "one at a time: the second was never sent";
    EXPECT_EQ(param(buys[0], "transactionId"), first);
    // Both transactions stay queued: the failed one and the one never sent.
    EXPECT_EQ(store()->transactions().size(), 2u);
}

TEST_F(GemShopTest, APaidPurchaseWithoutARecordCanBeReportedFromTheErrorPopup) {
    // The purchase route answers with no data, and the error reporting route is added.
    useStoreServer(R"({"data": {}})", R"(, "/shop/errorReporting.vq": {"data": {}})");
    // A paid transaction with no savePendingPurchase record, which the lobby shows in the purchase
    // error popup instead of resending.
    leavePaidTransaction("runner.gems.120");
    logInWithCashCatalogue();
    frames(2);

    // Later, twice: the popup comes back at the next entry and nothing is sent.
    for (int visit = 0; visit < 2; ++visit) {
        enterLobby();
        ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kPurchaseError})) << visit;
        auto* popup = screen<TWLShopPurchaseErrorEventTarget>(ScreenId::kPurchaseError);
        tap(popup->m_pLaterButton);
        ASSERT_TRUE(framesThenSettled(3));
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
    }
    // Neither a report nor a receipt went out during the two visits.
    EXPECT_TRUE(peer->requestsTo("shop/errorReporting.vq").empty());
    EXPECT_TRUE(peer->requestsTo(kBuyPath).empty());

    enterLobby();
    auto* popup = screen<TWLShopPurchaseErrorEventTarget>(ScreenId::kPurchaseError);
    // The contact button starts the report.
    tap(popup->m_pContactButton);
    frame();
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kNetworkWait}))
        << "the popup goes before the overlay comes";
    ASSERT_TRUE(waitUntil([this] { return stack().back() == ScreenId::kPurchaseErrorReported; }));
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kPurchaseErrorReported}));
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    const auto reports = peer->requestsTo("shop/errorReporting.vq");
    ASSERT_EQ(reports.size(), 1u);
    // deviceId is the device's vendor identifier.
    EXPECT_EQ(param(reports[0], "deviceId"), VRKDeviceInfoManager::getInstance()->getVendorIdentifier());
    // The report carries the store's receipt, which verifies.
    EXPECT_TRUE(StoreReceipt::verify(receiptOf(reports[0])).has_value());
    EXPECT_TRUE(store()->transactions().empty()) << "the reported transaction ends";

    tap(screen<TWLShopPurchaseErrorReportedEventTarget>(ScreenId::kPurchaseErrorReported)->m_pOKButton);
    frames(3);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
    // A report with nothing left to report only closes its overlay.
    TWLShopInAppItemManager::getInstance()->reportPurchaseError();
    ASSERT_TRUE(framesThenSettled(3));
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
    EXPECT_EQ(peer->requestsTo("shop/errorReporting.vq").size(), 1u);
}

// The offline server is the game's server: it lists the packs, checks the
// store's receipt and credits each transaction once.
TEST_F(GemShopTest, APackPressedWhilePurchaseIsOnItsWayIsNotBoughtAgainEvenWhenTheWaitOverlayWentEarly) {
    // The web server check is held, so the purchase stays in its first step while the test presses
    // again.
    useStoreServer(R"({"data": {"resultAmount": "120", "itemType": "G"}})",
                   R"(, "/check/webServerCheck.vq": {"hold": "check", "data": {}})");
    TWLSocialUser* me = logInWithCashCatalogue();
    GemShopEventTarget* shop = openShop();
    tap(shop->m_pSlotButton[1]);
    ASSERT_TRUE(waitUntil([this] { return peer->requestsTo("check/webServerCheck.vq").size() == 1; }));
    // One overlay serves every wait: another call's end takes it down.
    screens->popTarget(screens->getTarget(ScreenId::kNetworkWait));
    frame();
    // Presses the same pack and then another; neither pushes an overlay.
    for (int slot : {1, 0}) {
        tap(shop->m_pSlotButton[slot]);
        frame();
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kGemShop})) << slot;
    }
    peer->release("check");
    ASSERT_TRUE(waitUntil([me] { return me->getGems() == 120; }));
    ASSERT_TRUE(framesThenSettled(30));
    // One check, one add of runner.gems.55 and one purchase request: the extra presses changed
    // nothing.
    EXPECT_EQ(peer->requestsTo("check/webServerCheck.vq").size(), 1u);
    EXPECT_EQ(std::count(store()->calls().begin(), store()->calls().end(), "add runner.gems.55"), 1);
    EXPECT_EQ(peer->requestsTo(kBuyPath).size(), 1u);
    EXPECT_TRUE(store()->transactions().empty());
    EXPECT_EQ(gameReactions.failures, 0);
}

TEST_F(GemShopTest, AReceiptOnItsWayIsNotSentAgainByTheLobbysResend) {
    // The purchase answer is held, so the receipt is still on its way when the lobby's checks run.
    useStoreServer(R"({"hold": "buy", "data": {"resultAmount": "120", "itemType": "G"}})");
    TWLSocialUser* me = logInWithCashCatalogue();
    GemShopEventTarget* shop = openShop();
    testing::internal::CaptureStdout();
    tap(shop->m_pSlotButton[1]);
    ASSERT_TRUE(waitUntil([this] { return peer->requestsTo(kBuyPath).size() == 1; }));
    // Paid and unfinished while the server answers: the lobby's checks (as
    // when its login ends) find it among the purchases to send again.
    ASSERT_TRUE(TWLShopInAppItemManager::getInstance()->hasIncompletePurchase());
    // The lobby's arrival checks run directly while the held answer is outstanding.
    rankpanel::runLobbyArrivalChecks();
    frames(5);
    peer->release("buy");
    ASSERT_TRUE(waitUntil([me] { return me->getGems() == 120; }));
    ASSERT_TRUE(waitUntil([this] { return stack().back() == ScreenId::kGemShop; }));
    EXPECT_TRUE(framesThenSettled(30));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(peer->requestsTo(kBuyPath).size(), 1u);
    EXPECT_TRUE(store()->transactions().empty());
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kGemShop}));
    // Counts the success message in the captured output; searching again from at + 1 finds each
    // one, so a purchase told twice would give 2.
    std::size_t told = 0;
    for (std::size_t at = log.find(TWLShopInAppItemManager::kSuccessMessage); at != std::string::npos;
         at = log.find(TWLShopInAppItemManager::kSuccessMessage, at + 1)) {
        ++told;
    }
    EXPECT_EQ(told, 1u) << "one purchase, one word of it";
    EXPECT_FALSE(TWLShopInAppItemManager::getInstance()->isResending());
    EXPECT_EQ(gameReactions.failures, 0);
}

TEST_F(GemShopTest, AKeptRunAndAReceiptSentAgainAtOneStartShareOneWaitOverlayUntilTheLastAnswer) {
    // Two held answers: the receipt's on the purchase route and the run's on afterPlay, which
    // answers code 304 once released.
    useStoreServer(R"({"hold": "receipt", "data": {"resultAmount": "20", "itemType": "G"}})",
                   R"(, "/game/afterPlay.vq": {"hold": "run", "code": 304})");
    // A paid runner.gems.10 transaction with its pending record, so the lobby resends it on entry.
    leavePaidTransaction("runner.gems.10");
    TWLSocialUser* me = logInWithCashCatalogue();
    TWLShopInAppItemManager::getInstance()->savePendingPurchase(701, "runner.gems.10");
    // A run whose result never reached the server, kept for this start.
    TWLSimpleRestoreManager* restore = TWLSimpleRestoreManager::getInstance();
    restore->loadCheckpoint();  // the keys follow the player
    engine::GEUserDefault* defaults = engine::GEUserDefault::sharedUserDefault();
    // Writes a kept run under the restore manager's tagged key, encrypted with the payload tag,
    // and flushes it before the check is armed.
    defaults->setStringForKey(restore->getTaggedKey().c_str(), encryptPayloadWithTag(TWLSimpleRestoreManager::makeRecordText(
                                                                   {"life-9", 100, 1, 1, 40})));
    defaults->flush();
    restore->armPendingCheck();
    enterLobby();
    // On entry the resend's overlay and the restore popup are both up, the popup on top.
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kNetworkWait, ScreenId::kRestoreConfirm}));

    // The kept run's OK: its wait comes over the popup, with the receipt's.
    // (The run's result goes to the server once the receipt's call is done.)
    frames(12);
    // Calls the popup's OK handler directly once its twelve opening frames have passed.
    screen<RestoreResultConfirmEventTarget>(ScreenId::kRestoreConfirm)->onOk(nullptr);
    // The stack expected while both calls wait: the overlay now above the popup.
    const std::vector<int> waiting{ScreenId::kLobby, ScreenId::kRestoreConfirm, ScreenId::kNetworkWait};
    ASSERT_TRUE(waitUntil([] { return TWLMainGamePlayDataManager::getInstance()->isRequestPending(); }));
    frame();
    EXPECT_EQ(stack(), waiting);

    // The receipt's answer ends one wait; the kept run's is still on its way.
    peer->release("receipt");
    // After the receipt's answer the gems read 20 and the resend is over, yet the overlay stays
    // while the run's call is held.
    ASSERT_TRUE(waitUntil([me] { return me->getGems() == 20; }));
    ASSERT_TRUE(waitUntil([this] { return peer->requestsTo("game/afterPlay.vq").size() == 1; }));
    frames(5);
    EXPECT_FALSE(TWLShopInAppItemManager::getInstance()->isResending());
    EXPECT_EQ(stack(), waiting);

    peer->release("run");
    // Releasing the run's answer takes the overlay and the popup down.
    ASSERT_TRUE(waitUntil([this] { return stack() == std::vector<int>{ScreenId::kLobby}; }));
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    EXPECT_EQ(peer->requestsTo("game/afterPlay.vq").size(), 1u);
    EXPECT_EQ(peer->requestsTo(kBuyPath).size(), 1u);
    EXPECT_EQ(gameReactions.failures, 0);
}

// Logs in against the offline server rather than the peer and buys packs through the same shop
// screens.
class OfflineGemShopTest : public GemShopTest {
protected:
    TWLSocialUser* logInOffline() {
        // The empty address leaves out the peer; the same settings are written again with the
        // peer's address when a test goes online.
        writeSettings("", extraSettings());
        FakeServer::setTickInterval(std::chrono::milliseconds(20));
        manager()->startProcessing();
        initLocalUserRecord();
        TWLSocialManager* social = TWLSocialManager::getInstance();
        // createMe takes the login data by unique_ptr, so ownership moves into the social
        // manager's call.
        auto loginData = std::make_unique<VRKOfflineLoginData>();
        loginData->setOwnAccount(true);
        loginData->setUserName("VENDOR-UUID");
        social->createMe(std::move(loginData), nullptr);
        // EXPECT rather than ASSERT because this helper returns a pointer.
        EXPECT_TRUE(waitUntil([social] { return social->getMe()->isRecordLoaded(); }));
        loadCashCatalogue();
        return social->getMe();
    }
    // The packs listed and the store's product answer in, as at a start.
    void loadCashCatalogue() {
        TWLShopInAppItemManager::getInstance()->requestCashItemList(nullptr);
        EXPECT_TRUE(waitUntil([] { return inAppStoreGetState() == VRKInAppStoreIOS::kStateReady; }));
    }
    // A slot's pack bought in the gem shop, the server's answer in and the shop closed.
    void buyPack(int slot, TWLSocialUser* me, int gemsAfter) {
        // Gems are checked on the user and in the locally stored record, and the queue must be
        // empty once the credit is in.
        GemShopEventTarget* shop = openShop();
        ASSERT_TRUE(shop->m_pSlotButton[slot]->isEnabled());
        tap(shop->m_pSlotButton[slot]);
        frame();
        ASSERT_EQ(stack().back(), ScreenId::kNetworkWait);
        // The overlay goes once the server's answer is in.
        ASSERT_TRUE(waitUntil([this] { return stack().back() == ScreenId::kGemShop; }));
        EXPECT_EQ(me->getGems(), gemsAfter);
        EXPECT_EQ(getLocalUserValue(kMyUserKey, "gem"), std::to_string(gemsAfter));
        EXPECT_TRUE(store()->transactions().empty());
        closeShop(shop);
    }
    // The transactions the offline server credited, in order.
    static std::vector<std::string> creditedTransactions() {
        // Splits the comma-separated creditedTransactions value in order; an empty value gives an
        // empty list.
        std::vector<std::string> ids;
        std::istringstream list(getLocalUserValue(kMyUserKey, "creditedTransactions"));
        for (std::string id; std::getline(list, id, ',');) {
            ids.push_back(id);
        }
        return ids;
    }
};

TEST_F(OfflineGemShopTest, APurchaseIsCreditedByTheReceiptsPackAndAnInterruptedOneOnceAtTheNextStart) {
    TWLSocialUser* me = logInOffline();
    // The offline account starts with 0 gems.
    ASSERT_EQ(me->getGems(), 0);
    GemShopEventTarget* shop = openShop();
    // Offline, all four slots are enabled, the fourth among them.
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_TRUE(shop->m_pSlotButton[slot]->isEnabled()) << "the shipped packs are all for sale";
    }
    closeShop(shop);
    // Slot 1 (runner.gems.55) takes the total from 0 to 55.
    ASSERT_NO_FATAL_FAILURE(buyPack(1, me, 55));

    // Paid, and the game ends before the server's answer: the transaction
    // stays in the store's file.
    shop = openShop();
    tap(shop->m_pSlotButton[0]);
    // Waits until the store holds a purchased transaction, so the receipt is paid but not yet
    // answered.
    ASSERT_TRUE(waitUntil([] { return !SKPaymentQueue::defaultQueue()->transactions().empty() &&
                                      SKPaymentQueue::defaultQueue()->transactions()[0].transactionState ==
                                          SKPaymentTransaction::kPurchased; }));
    const std::string interrupted = store()->transactions()[0].transactionIdentifier;
    // Everything in memory goes, as with a kill: the server never answers.
    TWLHttpRequestManager::purgeInstance();
    manager()->setGameServerListener(&gameReactions);
    testsupport::forgetStore();
    TWLSocialManager::purgeInstance();

    // The next start, offline again: the store hands the paid transaction
    // back and the offline lobby leaves it there, uncredited.
    me = logInOffline();
    EXPECT_EQ(me->getGems(), 55) << "nothing credited before the server saw the receipt";
    ASSERT_EQ(store()->transactions().size(), 1u);
    EXPECT_EQ(store()->transactions()[0].transactionIdentifier, interrupted);
    enterLobby();
    ASSERT_TRUE(framesThenSettled(30));
    EXPECT_EQ(me->getGems(), 55);
    ASSERT_EQ(store()->transactions().size(), 1u);
    EXPECT_EQ(store()->transactions()[0].transactionIdentifier, interrupted);

    // Online: the lobby sends it to the game server, which credits it, once.
    frames(40);  // the fade to the lobby ends
    TWLSocialManager::purgeInstance();
    // Back online: the settings now carry the peer's address.
    writeSettings(peer->baseUrl(), extraSettings());
    // The game server's answer sets the total to 20.
    useStoreServer(R"({"data": {"resultAmount": "20", "itemType": "G"}})");
    me = logInWithCashCatalogue();
    enterLobby();
    ASSERT_TRUE(waitUntil([me] { return me->getGems() == 20; }));
    ASSERT_TRUE(waitUntil([this] { return stack() == std::vector<int>{ScreenId::kLobby}; }));
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    EXPECT_TRUE(store()->transactions().empty());
    ASSERT_EQ(peer->requestsTo(kBuyPath).size(), 1u);
    EXPECT_EQ(param(peer->requestsTo(kBuyPath)[0], "transactionId"), interrupted);
    // cashItemSeq 701 is slot 0's pack, runner.gems.10.
    EXPECT_EQ(param(peer->requestsTo(kBuyPath)[0], "cashItemSeq"), "701");
    // The server's record now holds the credit (the lobby reads it again).
    std::string credited = kAccount;
    credited.replace(credited.find("\"gem\": 10"), 10, "\"gem\": 20");
    // A third answer of 30 is scripted, and the account routes report the credited record, yet the
    // next entry must send nothing.
    useStoreServer(R"({"data": {"resultAmount": "30", "itemType": "G"}})",
                   ", \"/member/guestDefaultUserInfo.vq\": " + credited + ", \"/member/defaultUserInfo.vq\": " + credited);
    enterLobby();
    ASSERT_TRUE(framesThenSettled(30));
    // Still 20 and still one purchase request: the credited transaction is not sent again.
    EXPECT_EQ(me->getGems(), 20);
    EXPECT_EQ(peer->requestsTo(kBuyPath).size(), 1u);
}

// What may become of the store's queue file between two starts.
struct QueueFileLoss {
    const char* name;
    void (*befall)(const std::string& path);
};

const QueueFileLoss kQueueFileLosses[] = {
    {"Truncated", [](const std::string& path) {
         // Halves the file's size, cutting its contents midway.
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
     }},
    {"Garbage", [](const std::string& path) { std::ofstream(path, std::ios::trunc) << "\x7f\x01 not a queue"; }},
    // Moved aside it cannot be: the queue is never saved again that run.
    {"Folder", [](const std::string& path) {
         // A directory at the file's path.
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
     }},
    {"Deleted", [](const std::string& path) { std::filesystem::remove(path); }},
};

// Lets gtest print a parameter by its name in failure messages.
void PrintTo(const QueueFileLoss& loss, std::ostream* out) {
    *out << loss.name;
}

class LostQueueFileTest : public OfflineGemShopTest, public ::testing::WithParamInterface<QueueFileLoss> {};

// The server credits a transaction id once: a queue begun again must not give
// one it gave before.
TEST_P(LostQueueFileTest, APackBoughtAfterTheQueueFileWasLostIsCreditedUnderAnIdOfItsOwn) {
    // One purchase first, so the queue file exists and one transaction id has been credited.
    TWLSocialUser* me = logInOffline();
    ASSERT_NO_FATAL_FAILURE(buyPack(0, me, 10));
    const std::string queueFile = data.path() + "/" + SKPaymentQueue::kQueueFile;
    // The file must exist as a regular file before the loss is applied.
    ASSERT_TRUE(std::filesystem::is_regular_file(queueFile));
    GetParam().befall(queueFile);
    // The next start reads what is left of it.
    testsupport::forgetStore();
    loadCashCatalogue();
    // A second purchase of slot 0 takes the total from 10 to 20.
    ASSERT_NO_FATAL_FAILURE(buyPack(0, me, 20));
    const std::vector<std::string> credited = creditedTransactions();
    ASSERT_EQ(credited.size(), 2u);
    // Two credited ids that differ.
    EXPECT_NE(credited[0], credited[1]);
}

// Names each case by its loss, so a case shows up as the test name followed by /Truncated and so
// on.
INSTANTIATE_TEST_SUITE_P(QueueFile, LostQueueFileTest, ::testing::ValuesIn(kQueueFileLosses),
                         [](const ::testing::TestParamInfo<QueueFileLoss>& info) { return info.param.name; });

TEST_F(OfflineGemShopTest, TheOfflineServerCreditsATransactionOnceAndRefusesForeignReceipts) {
    logInOffline();
    // Calls the offline processor directly with hand-made records, without HTTP.
    TWLHttpFakeServerProcessor processor;
    StoreReceipt receipt;
    receipt.transactionId = "1000000042";
    receipt.productId = "runner.gems.120";
    receipt.purchaseMillis = 1700000000000;
    // A receipt for runner.gems.120, signed and base64-encoded.
    const std::string good = VRKInAppStoreIOS::encodeBase64WithNSData(receipt.sign());
    receipt.productId = "runner.gems.250";
    // Signed for runner.gems.250, then the product text (15 characters) swapped back to
    // runner.gems.120 after signing, so the content no longer matches what was signed.
    std::string forged = receipt.sign();
    forged.replace(forged.find("runner.gems.250"), 15, "runner.gems.120");
    // code is the expected responseCode; gems is the expected local total after each case.
    struct Case {
        const char* name;
        std::string receipt;
        const char* itemType;
        int code;
        const char* gems;
    };
    const Case cases[] = {
        {"first", good, "E", 200, "120"},
        {"again", good, "G", 200, "120"},
        {"forged", VRKInAppStoreIOS::encodeBase64WithNSData(forged), "G", 400, "120"},
        {"garbage", "!!!!", "G", 400, "120"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeServerRecord record;
        record.path = "shop/buyCashItem.vq";
        // cashItemSeq -1 matches no catalogue seq, so any credit must come from the receipt's
        // product.
        record.parameters = std::string(R"({"cashItemSeq": "-1", "itemType": ")") + c.itemType +
                            R"(", "receipt": ")" + c.receipt + R"("})";
        processor.process(&record);
        // Searches the answer text for the responseCode field as a quoted string.
        EXPECT_NE(record.answer.find("\"responseCode\":\"" + std::to_string(c.code) + "\""), std::string::npos)
            << record.answer;
        EXPECT_EQ(getLocalUserValue(kMyUserKey, "gem"), c.gems) << "the receipt's pack, whatever the client names";
    }
}

}  // namespace
