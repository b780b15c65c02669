#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/game/shop/ShopScreenFixture.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/account/LocalUserRecord.h"
#include "game/account/VRKOfflineLoginData.h"
#include "game/net/FakeServer.h"
#include "game/screens/LobbyEventTarget.h"
#include "game/shop/GemShopEventTarget.h"
#include "game/shop/InAppStoreBridge.h"

using namespace VRKLibrary;

namespace {
constexpr char kKilledPurchaseBuyPath[] = "shop/buyCashItem.vq";
// The data home a child process plays in: the parent's.
constexpr char kSharedDataVariable[] = "RUNNER_TEST_SHARED_DATA_HOME";

// A purchase against the offline server whose process is killed (SIGKILL)
// after the store took the payment and before the server answered; the next
// start keeps the paid transaction, and the first online lobby has it credited once.
class KilledPurchaseTest : public shoptest::ShopScreenFixture {
protected:
    static SKPaymentQueue* store() { return SKPaymentQueue::defaultQueue(); }
    TWLSocialUser* logInOffline() {
        FakeServer::setTickInterval(std::chrono::milliseconds(20));
        manager()->startProcessing();
        initLocalUserRecord();
        TWLSocialManager* social = TWLSocialManager::getInstance();
        auto loginData = std::make_unique<VRKOfflineLoginData>();
        loginData->setOwnAccount(true);
        loginData->setUserName("VENDOR-UUID");
        social->createMe(std::move(loginData), nullptr);
        EXPECT_TRUE(waitUntil([social] { return social->getMe()->isRecordLoaded(); }));
        TWLShopInAppItemManager::getInstance()->requestCashItemList(nullptr);
        EXPECT_TRUE(waitUntil([] { return inAppStoreGetState() == VRKInAppStoreIOS::kStateReady; }));
        return social->getMe();
    }
    // The lobby shown and its arrival checks (the resend among them) run.
    void enterLobby() {
        show({ScreenId::kLobby});
        ASSERT_TRUE(waitUntil([this] {
            auto* lobby = screen<LobbyEventTarget>(ScreenId::kLobby);
            return lobby != nullptr && lobby->getArrivalCheckCount() > 0;
        }));
    }
    // The game server's account, its real-money catalogue and its answer to the purchase.
    void useStoreServer(int gems) const {
        const std::string account =
            R"({"kind": "account", "record": {"memberSeq": "900", "nickName": "Guest", "lv": "1", "lifeCount": 0, )"
            R"("coin": 500, "gem": )" +
            std::to_string(gems) + "},"
            R"( "stuff": {"401": {"stuffType": "I", "buyType": 2, "price": 10, "qty": 1000}}})";
        std::string routes;
        for (const char* path : {"member/guestDefaultUserInfo.vq", "member/defaultUserInfo.vq", "shop/stuffList.vq"}) {
            routes += std::string("\"/") + path + "\": " + account + ",";
        }
        routes += R"("/shop/cashItemList.vq": {"data": {"cashItemList": [{"seq": 701, "productId": "runner.gems.10",)"
                  R"( "cashPrice": 1, "imgTag": "gem_701_shop.png", "itemType": "G", "slotPriority": 1}]}},)";
        routes += "\"/" + std::string(kKilledPurchaseBuyPath) + R"(": {"data": {"resultAmount": "10", "itemType": "G"}})";
        peer->setScript("{\"routes\": {" + routes + "}}");
    }
    // This test binary again, running only the child's test in this data home.
    int runChild() {
        return testsupport::runThisBinary("KilledPurchaseTest.ChildPaysAndIsKilled",
                                          {std::string(kSharedDataVariable) + "=" + data.path()});
    }
};

TEST_F(KilledPurchaseTest, APurchaseKilledBeforeTheServersAnswerIsCreditedOnceAtTheNextStart) {
    writeSettings("", extraSettings());
    // Our own defaults written out now: dropping them later writes them again,
    // over what the child stored.
    engine::GEUserDefault::purgeSharedUserDefault();
    const int status = runChild();
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own: " << status;
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    // The next start reads what the killed game left.
    engine::GEUserDefault::purgeSharedUserDefault();
    testsupport::forgetStore();
    ASSERT_EQ(store()->transactions().size(), 1u);
    EXPECT_EQ(store()->transactions()[0].transactionState, SKPaymentTransaction::kPurchased);
    const std::string gemsBefore = getLocalUserValue(kMyUserKey, "gem");
    EXPECT_TRUE(gemsBefore.empty() || gemsBefore == "0") << "nothing was credited before the server saw the receipt";
    const std::string paid = store()->transactions()[0].transactionIdentifier;

    // The next start offline: the offline lobby leaves it in the store.
    TWLSocialUser* me = logInOffline();
    enterLobby();
    ASSERT_TRUE(framesThenSettled(30));
    EXPECT_EQ(me->getGems(), 0);
    ASSERT_EQ(store()->transactions().size(), 1u);
    EXPECT_EQ(store()->transactions()[0].transactionIdentifier, paid);

    // A start online: the lobby sends it to the game server, which credits it, once.
    frames(40);  // the fade to the lobby ends
    TWLSocialManager::purgeInstance();
    testsupport::forgetStore();
    writeSettings(peer->baseUrl(), extraSettings());
    useStoreServer(0);
    me = logInWithCatalogue();
    TWLShopInAppItemManager::getInstance()->requestCashItemList(nullptr);
    ASSERT_TRUE(waitUntil([] { return inAppStoreGetState() == VRKInAppStoreIOS::kStateReady; }));
    enterLobby();
    ASSERT_TRUE(waitUntil([me] { return me->getGems() == 10; }));
    ASSERT_TRUE(waitUntil([this] { return stack() == std::vector<int>{ScreenId::kLobby}; }));
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    EXPECT_TRUE(store()->transactions().empty());
    ASSERT_EQ(peer->requestsTo(kKilledPurchaseBuyPath).size(), 1u);
    EXPECT_EQ(param(peer->requestsTo(kKilledPurchaseBuyPath)[0], "transactionId"), paid);
    EXPECT_EQ(param(peer->requestsTo(kKilledPurchaseBuyPath)[0], "cashItemSeq"), "701");
    // Another entry, another start (the server's record now holds the credit):
    // nothing more is sent or credited.
    useStoreServer(10);
    testsupport::forgetStore();
    enterLobby();
    ASSERT_TRUE(framesThenSettled(60));
    EXPECT_EQ(me->getGems(), 10);
    EXPECT_EQ(peer->requestsTo(kKilledPurchaseBuyPath).size(), 1u);
}

// Run by the test above in a process of its own; anywhere else it skips.
TEST_F(KilledPurchaseTest, ChildPaysAndIsKilled) {
    const char* shared = std::getenv(kSharedDataVariable);
    if (shared == nullptr) {
        GTEST_SKIP() << "only as the child of the killed-purchase test";
    }
    engine::GEUserDefault::purgeSharedUserDefault();
    engine::PlatformDirectories::setDataHome(shared);
    GameSettings::getInstance()->reload();
    testsupport::forgetStore();
    logInOffline();
    open(ScreenId::kGemShop);
    frames(12);
    auto* shop = screen<GemShopEventTarget>(ScreenId::kGemShop);
    ASSERT_NE(shop, nullptr);
    tap(shop->m_pSlotButton[0]);
    ASSERT_TRUE(waitUntil([] {
        const auto& queued = SKPaymentQueue::defaultQueue()->transactions();
        return !queued.empty() && queued[0].transactionState == SKPaymentTransaction::kPurchased;
    }));
    // Paid, on disk, and not yet confirmed by the server.
    raise(SIGKILL);
}

}  // namespace
