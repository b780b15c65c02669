/*
 * Tests the in-app store glue running over a simulated payment queue whose state is kept in a
 * queue file in the data directory. The tests cover which transactions a start finishes or hands
 * back, buys with scripted outcomes, deferred payments and devices barred from paying. They also
 * cover base64 encoding, signed receipts, the per-edition and per-store protocol paths, buy
 * request parameters, the cash item catalogue and pending purchase records. The fixture derives
 * from the game server fixture, so runFrame pumps both the store's callbacks and network replies.
 * The queue reads its file when first used after a start or after forgetStore, so whatever the
 * file holds at that moment decides the queue's contents.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/net/GameServerFixture.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/NSUserDefaults.h"
#include "game/foundation/PayloadCipher.h"
#include "engine/platform/GEUserDefault.h"
#include "game/foundation/VRKJsonManager.h"
#include "game/net/StoreReceipt.h"
#include "game/shop/HNLShopGooglePlayProtocol.h"
#include "game/shop/InAppStoreBridge.h"
#include "game/shop/SKPaymentQueue.h"
#include "game/shop/SKProductsRequest.h"
#include "game/shop/TWLShopAppleStoreProtocol.h"
#include "game/shop/TWLShopInAppItemManager.h"
#include "game/shop/TWLShopInAppStoreProtocol.h"
#include "game/shop/VRKInAppStoreDelegate.h"
#include "game/shop/VRKInAppStoreIOS.h"
#include "game/shop/VRKInAppStoreItem.h"
#include "tests/support/ShopState.h"

using namespace VRKLibrary;

namespace {

// Writes down how purchases ended: "completed <product>", "failed <product>"
// or "failed -" for a buy that could not start; "deferred <product>" for one
// left waiting.
class RecordingStoreDelegate : public VRKInAppStoreDelegate {
public:
    // The item is null when a buy could not start, and is then recorded as "-".
    void onPurchaseCompleted(VRKInAppStoreItem* item) override {
        calls.push_back("completed " + (item != nullptr ? item->productId : std::string("-")));
    }
    void onPurchaseFailed(VRKInAppStoreItem* item) override {
        calls.push_back("failed " + (item != nullptr ? item->productId : std::string("-")));
    }
    void onPurchaseDeferred(VRKInAppStoreItem* item) override {
        calls.push_back("deferred " + (item != nullptr ? item->productId : std::string("-")));
    }
    // Kept in call order; the tests compare the whole log, so any extra or reordered callback
    // shows.
    std::vector<std::string> calls;
};

class StoreGlueTest : public nettest::GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        // When the base fixture skipped or failed the test, nothing else is set up.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        engine::PlatformDirectories::setResourceRoot(GE_RESOURCE_ROOT);
        engine::ResourceDirectoryList::getInstance()->add("default");
        // Resets stored defaults so that records written by an earlier test are not seen.
        NSUserDefaults::resetStandardUserDefaults();
    }
    void TearDown() override {
        testsupport::forgetStore();
        GameServerFixture::TearDown();
    }
    static VRKInAppStoreIOS* glue() { return VRKInAppStoreIOS::sharedInAppStore(); }
    static SKPaymentQueue* store() { return SKPaymentQueue::defaultQueue(); }
    // The glue asks the store for the products and hears its answer.
    void loadProducts(std::initializer_list<const char*> ids) {
        engine::GEArray* list = engine::GEArray::create();
        for (const char* id : ids) {
            list->addObject(engine::GEString::create(id));
        }
        inAppStoreSetProductIds(list);
        runFrame();
        runFrame();
    }
    void pay(const char* productId, SKPaymentQueue::Outcome outcome) {
        // The outcome is scripted before the buy so that the queue applies it to this payment.
        store()->scriptOutcome(outcome);
        inAppStoreBuy(productId);
        runFrame();
        runFrame();
    }
    // One "product:state" entry per transaction, in queue order, for example "runner.gems.55:1".
    std::vector<std::string> queued() const {
        std::vector<std::string> entries;
        for (const SKPaymentTransaction& transaction : store()->transactions()) {
            entries.push_back(transaction.productIdentifier + ":" + std::to_string(transaction.transactionState));
        }
        return entries;
    }
};

TEST_F(StoreGlueTest, AStartFinishesOnlyFailedAndRestoredTransactionsAndHandsPaidOnesBack) {
    // The file holds one transaction in each state from 0 to 4: purchasing, purchased, failed,
    // restored and deferred, and its nextNumber is 9.
    data.write(SKPaymentQueue::kQueueFile, R"({"nextNumber": "9", "transactions": [
        {"transactionIdentifier": "1", "productIdentifier": "runner.gems.10", "transactionState": "0"},
        {"transactionIdentifier": "2", "productIdentifier": "runner.gems.55", "transactionState": "1",
         "receipt": "{}"},
        {"transactionIdentifier": "3", "productIdentifier": "runner.gems.120", "transactionState": "2"},
        {"transactionIdentifier": "4", "productIdentifier": "runner.gems.250", "transactionState": "3"},
        {"transactionIdentifier": "5", "productIdentifier": "runner.gems.120", "transactionState": "4"}]})");
    RecordingStoreDelegate delegate;
    glue()->setDelegate(&delegate);
    // Reading the file already finished the failed and restored transactions, before any frame
    // runs.
    EXPECT_EQ(queued(), (std::vector<std::string>{"runner.gems.10:0", "runner.gems.55:1", "runner.gems.120:4"}))
        << "a payment in progress or waiting for approval is not finished at a start";
    EXPECT_EQ(glue()->getInAppStoreState(), VRKInAppStoreIOS::kStateNoProducts);
    // The paid transaction reaches the delegate only after frames are run.
    runFrame();
    runFrame();
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"completed runner.gems.55"}));
    EXPECT_EQ(glue()->getNumberOfInCompletePurchaseItem(), 1) << "only paid transactions wait for the server";
    VRKInAppStoreItem* item = glue()->getInCompletePurchaseItemAt(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transactionId, "2");
    // The file's receipt text comes back base64-encoded on the handed-back item.
    EXPECT_EQ(item->receipt, "e30=");
    EXPECT_EQ(glue()->getInCompletePurchaseItemAt(1), nullptr);
    // Indices past the end or below zero give null.
    EXPECT_EQ(glue()->getInCompletePurchaseItemAt(-1), nullptr);

    // The finished ones stay finished; a new payment gets an id that the
    // server takes and the queue does not hold, and the file's count goes on.
    testsupport::forgetStore();
    // After the singletons are dropped the file is read again, and the finished transactions do
    // not return, so the start wrote the file.
    EXPECT_EQ(queued(), (std::vector<std::string>{"runner.gems.10:0", "runner.gems.55:1", "runner.gems.120:4"}));
    glue()->setDelegate(&delegate);
    loadProducts({"runner.gems.10"});
    pay("runner.gems.10", SKPaymentQueue::Outcome::kApprove);
    // The three reloaded entries plus the new payment.
    ASSERT_EQ(store()->transactions().size(), 4u);
    const SKPaymentTransaction& paid = store()->transactions().back();
    EXPECT_NE(paid.transactionIdentifier, "1");
    EXPECT_NE(paid.transactionIdentifier, "2");
    EXPECT_NE(paid.transactionIdentifier, "5");
    // The new payment's receipt is signed and names its own transaction.
    const auto receipt = StoreReceipt::verify(paid.receipt);
    ASSERT_TRUE(receipt.has_value()) << paid.transactionIdentifier;
    EXPECT_EQ(receipt->transactionId, paid.transactionIdentifier);
    std::int64_t next = 0;
    ASSERT_TRUE(SKPaymentQueue::parseQueue(data.read(SKPaymentQueue::kQueueFile), &next).has_value());
    // The file's nextNumber moved from 9 to 10, so numbering continued from the file instead of
    // restarting.
    EXPECT_EQ(next, 10);
    // An id the file gave still ends its transaction.
    inAppStoreEndPurchasing("2");
    // Ending "2" removes the earlier paid entry; the new paid one stays at the end.
    EXPECT_EQ(queued(), (std::vector<std::string>{"runner.gems.10:0", "runner.gems.120:4", "runner.gems.10:1"}));
}

TEST_F(StoreGlueTest, AnUnreadableQueueFileIsKeptAsideAndTheQueueStartsEmpty) {
    const std::string queue = SKPaymentQueue::kQueueFile;
    // State 7 is outside the known states, so the file cannot be read.
    data.write(queue, R"({"nextNumber": "2", "transactions": [{"transactionState": "7"}]})");
    EXPECT_TRUE(store()->transactions().empty());
    // The unreadable file is renamed aside with its content intact.
    EXPECT_NE(data.read(queue + ".unreadable-1").find("\"7\""), std::string::npos);

    // A second unreadable queue is kept beside the first, which may hold paid transactions.
    data.write(queue, "{\"nextNumber\": ");
    testsupport::forgetStore();
    EXPECT_TRUE(store()->transactions().empty());
    EXPECT_NE(data.read(queue + ".unreadable-1").find("\"7\""), std::string::npos);
    EXPECT_EQ(data.read(queue + ".unreadable-2"), "{\"nextNumber\": ");

    // One that cannot even be opened (a link to itself) is moved aside too, never written over.
    ASSERT_EQ(::symlink(queue.c_str(), (data.path() + "/" + queue).c_str()), 0);
    testsupport::forgetStore();
    EXPECT_TRUE(store()->transactions().empty());
    struct stat status {};
    // lstat confirms that the link itself, not a file it leads to, was moved to number 3.
    EXPECT_EQ(::lstat((data.path() + "/" + queue + ".unreadable-3").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));

    // A folder in its place cannot be moved: the queue works but writes nothing over it.
    ASSERT_TRUE(std::filesystem::create_directory(data.path() + "/" + queue));
    testsupport::forgetStore();
    EXPECT_TRUE(store()->transactions().empty());
    loadProducts({"runner.gems.10"});
    pay("runner.gems.10", SKPaymentQueue::Outcome::kApprove);
    // The payment is held in memory even though the file cannot be written.
    EXPECT_EQ(store()->transactions().size(), 1u);
    // The directory is still in place after the payment.
    EXPECT_TRUE(std::filesystem::is_directory(data.path() + "/" + queue));
}

TEST_F(StoreGlueTest, PaymentsEndAsScriptedAndOnlyPaidOnesStayUnfinished) {
    RecordingStoreDelegate delegate;
    glue()->setDelegate(&delegate);
    // With no products loaded, the buy fails at once with no item and no frame needed.
    inAppStoreBuy("runner.gems.10");
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"failed -"})) << "a buy before the products are known fails";
    delegate.calls.clear();

    loadProducts({"runner.gems.10", "runner.gems.55", "runner.gems.unknown"});
    // The unknown id is missing from the store's answer, yet the state is still ready.
    EXPECT_EQ(inAppStoreGetState(), VRKInAppStoreIOS::kStateReady) << "a missing product still makes it ready";
    EXPECT_TRUE(inAppStoreIsEnableProduct("runner.gems.55"));
    EXPECT_FALSE(inAppStoreIsEnableProduct("runner.gems.unknown"));
    // A product the store did not return fails like a buy before loading.
    inAppStoreBuy("runner.gems.unknown");
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"failed -"}));
    delegate.calls.clear();

    // A cancel and a failure both report the item as failed and leave nothing in the queue.
    pay("runner.gems.10", SKPaymentQueue::Outcome::kCancel);
    pay("runner.gems.10", SKPaymentQueue::Outcome::kFail);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"failed runner.gems.10", "failed runner.gems.10"}));
    EXPECT_TRUE(store()->transactions().empty());

    // Two paid transactions of one product: ending one by its id leaves the other.
    pay("runner.gems.55", SKPaymentQueue::Outcome::kApprove);
    inAppStoreEndPurchasing(store()->transactions()[0].transactionIdentifier.c_str());
    pay("runner.gems.55", SKPaymentQueue::Outcome::kApprove);
    // The second paid transaction is unfinished, so this buy is refused.
    pay("runner.gems.55", SKPaymentQueue::Outcome::kApprove);
    EXPECT_EQ(inAppStoreGetState(), VRKInAppStoreIOS::kStatePurchasing) << "busy while a payment is unfinished";
    ASSERT_EQ(inAppStoreGetIncompleteCount(), 1) << "busy: the third buy did not reach the store";
    // This buy is refused too, so the queue still holds one transaction and [0] is the paid one.
    pay("runner.gems.55", SKPaymentQueue::Outcome::kApprove);
    const std::string first = store()->transactions()[0].transactionIdentifier;
    // An id the queue does not hold ends nothing.
    inAppStoreEndPurchasing("no such transaction");
    EXPECT_EQ(inAppStoreGetIncompleteCount(), 1);
    inAppStoreEndPurchasing(first.c_str());
    EXPECT_EQ(inAppStoreGetIncompleteCount(), 0);
    // Ending the last unfinished payment frees the store for new buys.
    EXPECT_EQ(inAppStoreGetState(), VRKInAppStoreIOS::kStateReady);

    // Paid receipts are the store's, signed, in base64.
    pay("runner.gems.55", SKPaymentQueue::Outcome::kApprove);
    VRKInAppStoreItem* item = inAppStoreGetIncompleteItem(0);
    ASSERT_NE(item, nullptr);
    // The glue's receipt is the base64 form of the queue's raw receipt.
    EXPECT_EQ(item->receipt, VRKInAppStoreIOS::encodeBase64WithNSData(store()->transactions()[0].receipt));
    // The raw receipt verifies and names the item's transaction.
    const auto receipt = StoreReceipt::verify(store()->transactions()[0].receipt);
    ASSERT_TRUE(receipt.has_value());
    EXPECT_EQ(receipt->transactionId, item->transactionId);
}

// A payment left waiting for approval: its waiter is told, the store takes no
// other until it ends, and its end is told as any other.
TEST_F(StoreGlueTest, APaymentLeftWaitingKeepsTheStoreBusyUntilItEnds) {
    RecordingStoreDelegate delegate;
    glue()->setDelegate(&delegate);
    loadProducts({"runner.gems.10", "runner.gems.55"});
    store()->scriptOutcome(SKPaymentQueue::Outcome::kPending);
    inAppStoreBuy("runner.gems.10");
    // Frames are run until the delegate hears the deferral; false means it never did.
    ASSERT_TRUE(runFramesUntil([&delegate] { return !delegate.calls.empty(); }));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"deferred runner.gems.10"}));
    EXPECT_EQ(inAppStoreGetState(), VRKInAppStoreIOS::kStatePurchasing);
    // A deferred payment keeps the store busy but is not handed back as paid.
    EXPECT_EQ(inAppStoreGetIncompleteCount(), 0) << "nothing paid yet";
    inAppStoreBuy("runner.gems.55");
    // The refused buy reports no item.
    EXPECT_EQ(delegate.calls.back(), "failed -") << "busy: the buy could not start";
    const std::string deferred = "runner.gems.10:" + std::to_string(SKPaymentTransaction::kDeferred);
    EXPECT_EQ(queued(), (std::vector<std::string>{deferred}));
    // Approving by the transaction's id turns the deferral into a payment.
    ASSERT_TRUE(store()->resolvePending(store()->transactions()[0].transactionIdentifier,
                                        SKPaymentQueue::Outcome::kApprove));
    // Three calls in all: deferred, the refused buy, then completed.
    ASSERT_TRUE(runFramesUntil([&delegate] { return delegate.calls.size() == 3; }));
    EXPECT_EQ(delegate.calls.back(), "completed runner.gems.10");
    // Now one paid transaction waits for the server.
    EXPECT_EQ(inAppStoreGetIncompleteCount(), 1);
}

TEST_F(StoreGlueTest, ADeviceThatMayNotPayIgnoresTheQueueAndFailsEveryBuy) {
    // The setting is appended to the fixture's own settings rather than replacing them.
    writeSettings(peer->baseUrl(), extraSettings() + "store_payments_allowed = 0\n");
    RecordingStoreDelegate delegate;
    glue()->setDelegate(&delegate);
    EXPECT_EQ(inAppStoreGetState(), VRKInAppStoreIOS::kStateNoPayments);
    inAppStoreBuy("runner.gems.10");
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"failed -"}));
    // The glue never touched the queue, not even to load it.
    EXPECT_TRUE(store()->calls().empty());
}

TEST(StoreBase64Test, EncodesLikeTheStandardAlphabetWithPadding) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc", "YWJj"}, {std::string("\xff\xfe\x00", 3), "//4A"},
        {"{\"k\":1}", "eyJrIjoxfQ=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VRKInAppStoreIOS::encodeBase64WithNSData(c.first), c.second) << c.second;
    }
}

TEST(StoreReceiptTest, OnlyAnUnchangedReceiptUnderTheInstallationsKeyPasses) {
    // Checks the HMAC-SHA256 primitive against a known input and digest before the receipts that
    // depend on it.
    EXPECT_EQ(StoreReceipt::hmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    StoreReceipt receipt;
    receipt.transactionId = "1000000001";
    receipt.productId = "runner.gems.55";
    receipt.purchaseMillis = 1700000000000;
    const std::string signedText = receipt.sign();
    const auto back = StoreReceipt::verify(signedText);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->productId, "runner.gems.55");
    EXPECT_EQ(back->purchaseMillis, 1700000000000);
    const std::pair<std::string, std::string> changes[] = {
        {"runner.gems.55", "runner.gems.99"}, {"1000000001", "1000000002"}, {"1700000000000", "1700000000001"},
        {"1000000001", "10,0000001"}};
    for (const auto& change : changes) {
        std::string changed = signedText;
        // Only the first occurrence of each value is replaced.
        changed.replace(changed.find(change.first), change.first.size(), change.second);
        EXPECT_FALSE(StoreReceipt::verify(changed).has_value()) << change.second;
    }
    // Empty text and an empty object both fail.
    EXPECT_FALSE(StoreReceipt::verify("").has_value());
    EXPECT_FALSE(StoreReceipt::verify("{}").has_value());
}

TEST_F(StoreGlueTest, TheReceiptKeyIsASetting) {
    StoreReceipt receipt;
    receipt.transactionId = "7";
    receipt.productId = "runner.gems.10";
    // Signed under the default key, before the setting changes.
    const std::string underDefault = receipt.sign();
    writeSettings(peer->baseUrl(), extraSettings() + "store_receipt_key = another key of this installation\n");
    // The old signature fails and a fresh one passes, so sign and verify read the key setting each
    // time.
    EXPECT_FALSE(StoreReceipt::verify(underDefault).has_value());
    EXPECT_TRUE(StoreReceipt::verify(receipt.sign()).has_value());
}

TEST(StoreProtocolTest, SeqsGiveTheirKindAndEveryEditionAndStoreItsPaths) {
    // Seqs 600 to 699 give kind 0 and 700 to 799 give kind 1; anything else, either side of those
    // ranges, gives -1.
    const std::pair<int, int> kinds[] = {{599, -1}, {600, 0}, {699, 0}, {700, 1}, {799, 1}, {800, -1}, {42, -1}};
    for (const auto& kind : kinds) {
        EXPECT_EQ(cashItemKindOfSeq(kind.first), kind.second) << kind.first;
    }
    // Kind 0 gives C, 1 gives G and -1 gives E.
    EXPECT_EQ(cashItemTypeCode(0)->getString(), "C");
    EXPECT_EQ(cashItemTypeCode(1)->getString(), "G");
    EXPECT_EQ(cashItemTypeCode(-1)->getString(), "E");

    struct Case {
        int edition;
        int store;
        const char* itemList;
        const char* buy;
        const char* errorReport;
    };
    // Each of two editions combined with each of two stores has its own item list, buy and error
    // report paths.
    const Case cases[] = {
        {1, 1, "shop/cashItemList.vq", "shop/buyCashItem.vq", "shop/errorReporting.vq"},
        {1, 2, "shop/gpCashItemList.vq", "shop/buyGpCashItem.vq", "shop/.vq"},
        {2, 1, "shop/appleCashItemList.vq", "shop/buyAppleCashItem.vq", "shop/errorReportingApple.vq"},
        {2, 2, "shop/googleCashItemList.vq", "shop/buyGoogleCashItem.vq", "shop/errorReportingGoogle.vq"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buy);
        std::unique_ptr<TWLShopInAppStoreProtocol> protocol(createInAppStoreProtocol(c.edition, c.store));
        ASSERT_NE(protocol, nullptr);
        EXPECT_TRUE(protocol->isItemListPath(c.itemList));
        EXPECT_TRUE(protocol->isBuyPath(c.buy));
        EXPECT_TRUE(protocol->isErrorReportPath(c.errorReport));
        // The stuff list path is no cash item list path for any protocol.
        EXPECT_FALSE(protocol->isItemListPath("shop/stuffList.vq"));
        // Paths match exactly, so a trailing space fails.
        EXPECT_FALSE(protocol->isBuyPath(std::string(c.buy) + " "));
    }
    // The paths of one edition and store are not accepted by another.
    EXPECT_FALSE(std::unique_ptr<TWLShopInAppStoreProtocol>(createInAppStoreProtocol(1, 1))
                     ->isItemListPath("shop/gpCashItemList.vq"));
    // An unknown edition or store gives no protocol.
    EXPECT_EQ(createInAppStoreProtocol(3, 1), nullptr);
    EXPECT_EQ(createInAppStoreProtocol(1, 0), nullptr);
}

TEST_F(StoreGlueTest, BuyRequestsCarryTheSeqsTypeTheReceiptTheSetEnvironmentAndTheTransaction) {
    writeSettings(peer->baseUrl(), extraSettings() + "store_environment = production\n");
    struct Case {
        int seq;
        const char* type;
    };
    // 705 is in the 700s and 610 in the 600s; 42 and -1 fall outside both, so they are sent as E.
    const Case cases[] = {{705, "G"}, {610, "C"}, {42, "E"}, {-1, "E"}};
    // Answered as a purchase is, so that no answer cancels the requests still on their way.
    peer->setScript(R"({"routes": {"/shop/buyCashItem.vq": {"data": {"resultAmount": "0", "itemType": "G"}}}})");
    TWLShopAppleStoreProtocol apple;
    for (const Case& c : cases) {
        VRKInAppStoreItem* item = VRKInAppStoreItem::create();
        item->seq = c.seq;
        item->receipt = "cmVjZWlwdA==";
        item->transactionId = "1000000005";
        // Four requests are sent without a listener, one for each case.
        apple.requestBuy(item, nullptr);
    }
    // Frames are run until all four requests reach the server; the checks then rely on them
    // arriving in the order sent.
    ASSERT_TRUE(runFramesUntil([this] { return peer->requests().size() >= 4; }));
    const auto requests = peer->requests();
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].seq);
        EXPECT_EQ(requests[i].path, "/shop/buyCashItem.vq");
        JsonDocument params = JsonDocument::parse(requests[i].params.c_str());
        // A missing parameter reads as "<absent>", so a failure tells a missing value from an
        // empty one.
        auto text = [&params](const char* name) {
            JsonHandle* value = jsonChildNamed(params.get(), name);
            return value == nullptr ? std::string("<absent>") : std::string(jsonNodeText(value));
        };
        EXPECT_EQ(text("cashItemSeq"), std::to_string(cases[i].seq));
        EXPECT_EQ(text("itemType"), cases[i].type);
        EXPECT_EQ(text("environment"), "production");
        EXPECT_EQ(text("receipt"), "cmVjZWlwdA==");
        EXPECT_EQ(text("transactionId"), "1000000005");
    }
}

TEST_F(StoreGlueTest, TheCatalogueKeepsGemAndCoinPacksInSlotOrderWithTwoDecimalPrices) {
    TWLShopInAppItemManager* items = TWLShopInAppItemManager::getInstance();
    // 610 has priority 1 and 702 has priority 2, so 610 comes first. 610 lies in the 600s, yet its
    // itemType G puts it among the gems. The 603 record's lower-case type and the 604 record's
    // missing productId are both rejected.
    items->readCashItemList(VRKJsonManager::getInstance()->dictionaryFromJson(R"({"cashItemList": [
        {"seq": 702, "productId": "runner.gems.55", "cashPrice": 4.99, "itemType": "G", "slotPriority": 2},
        {"seq": 610, "productId": "runner.gems.10", "cashPrice": 5, "itemType": "G", "slotPriority": 1},
        {"seq": 601, "productId": "runner.coins.5000", "cashPrice": "0.99", "itemType": "C"},
        {"seq": 603, "productId": "runner.coins.x", "itemType": "g"},
        {"seq": 604, "itemType": "C"}]})"));
    const auto& gems = items->getCashItemList(TWLShopCashItem::kKindGems);
    ASSERT_EQ(gems.size(), 2u);
    EXPECT_EQ(gems[0].seq, 610);
    // A numeric 5 is formatted with two decimals, and the string "0.99" is kept as is.
    EXPECT_EQ(gems[0].cashPrice, "5.00");
    EXPECT_EQ(gems[1].cashPrice, "4.99");
    const auto& coins = items->getCashItemList(TWLShopCashItem::kKindCoins);
    ASSERT_EQ(coins.size(), 1u) << "a pack of no known type, or with no product, is left out";
    EXPECT_EQ(coins[0].cashPrice, "0.99");
    // Reading the list asked the store for the packs' products, whose answer needs two frames.
    runFrame();
    runFrame();
    EXPECT_TRUE(inAppStoreIsEnableProduct("runner.gems.10")) << "the store was asked for the packs' products";

    // A list without its array empties the catalogue.
    items->readCashItemList(VRKJsonManager::getInstance()->dictionaryFromJson(R"({"cashItemList": 3})"));
    EXPECT_TRUE(items->getCashItemList(TWLShopCashItem::kKindGems).empty());
    EXPECT_TRUE(items->getCashItemList(TWLShopCashItem::kKindCoins).empty());
}

TEST_F(StoreGlueTest, APendingRecordGivesBackTheLastSeqAndNothingWhenTamperedWith) {
    TWLShopInAppItemManager* items = TWLShopInAppItemManager::getInstance();
    // With no record for the product the result is -1.
    EXPECT_EQ(items->readPendingPurchase("runner.gems.55"), -1);
    items->savePendingPurchase(701, "runner.gems.55");
    items->savePendingPurchase(702, "runner.gems.55");
    // A second save under the same product overwrites the first.
    EXPECT_EQ(items->readPendingPurchase("runner.gems.55"), 702) << "the last record written";
    EXPECT_EQ(items->readPendingPurchase("runner.gems.10"), -1);

    // The key is the enciphered product id; a value changed under it fails its tag.
    std::string key = encryptPayload("runner.gems.55");
    std::replace(key.begin(), key.end(), '=', 'a');
    engine::GEUserDefault* defaults = engine::GEUserDefault::sharedUserDefault();
    std::string value = defaults->getStringForKey(key.c_str());
    ASSERT_FALSE(value.empty());
    bool tampered = true;
    // The deciphered record is the three digits of 702 followed by the record tail, and its tag
    // checks.
    EXPECT_EQ(decryptPayloadWithTag(value, &tampered).size(), 3 + std::strlen(TWLShopInAppItemManager::kPendingRecordTail));
    EXPECT_FALSE(tampered);
    // Changing one character in the middle of the stored value breaks its tag.
    value[value.size() / 2] = value[value.size() / 2] == 'A' ? 'B' : 'A';
    defaults->setStringForKey(key.c_str(), value);
    // A record whose tag fails reads as no record.
    EXPECT_EQ(items->readPendingPurchase("runner.gems.55"), -1);
}

}  // namespace
