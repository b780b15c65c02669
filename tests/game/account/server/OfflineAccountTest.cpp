/*
 * Checks an offline login whose account lives in the device's local user record. It also checks
 * that coin and gem rewards and a run start change that account only once the paced fake server
 * answers. A purchase the player cannot pay for is refused with code 400 and leaves the pet and
 * inventory as they were, and a mail list request is answered with an empty list. SetUp resets the
 * user defaults, registers empty screens, paces the fake server at 20 ms a tick, starts the
 * manager's processing and then initialises the local user record. TearDown forgets the account
 * and the play-data singleton before the base fixture tears down.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "tests/game/net/GameServerFixture.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEUserDefault.h"
#include "game/account/LocalUserRecord.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLStuffCatalogue.h"
#include "game/account/VRKOfflineLoginData.h"
#include "game/foundation/NSUserDefaults.h"
#include "game/net/FakeServer.h"
#include "game/net/TWLTimeManager.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "tests/support/AccountState.h"
#include "tests/support/GameState.h"

using namespace VRKLibrary;

namespace {

// The offline player's account as the offline server keeps it in the
// device's record: answered on the main thread while the server's worker
// paces the answers.
class OfflineAccountTest : public nettest::GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        // A skipped or fatally failed base setup returns early, so none of the steps below run on
        // a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        NSUserDefaults::resetStandardUserDefaults();
        registerEmptyScreens();
        // The tick interval sets how often the fake server's worker lets an answer through; the
        // frame loops below wait for those answers.
        FakeServer::setTickInterval(std::chrono::milliseconds(20));
        manager()->startProcessing();
        initLocalUserRecord();
    }

    void TearDown() override {
        // The account and the play-data singleton are forgotten before the base fixture's own
        // teardown runs.
        testsupport::forgetAccount();
        testsupport::forgetSingletons<TWLMainGamePlayDataManager>();
        GameServerFixture::TearDown();
    }

    static TWLSocialManager* social() { return TWLSocialManager::getInstance(); }

    // The login data is handed to createMe by unique_ptr, so the social manager owns it
    // afterwards. A failed wait is only recorded by EXPECT_TRUE, and getMe is still returned.
    TWLSocialUser* logInOffline() {
        auto loginData = std::make_unique<VRKOfflineLoginData>();
        loginData->setOwnAccount(true);
        loginData->setUserName("VENDOR-UUID");
        social()->createMe(std::move(loginData), nullptr);
        EXPECT_TRUE(runFramesUntil([] { return social()->getMe()->isRecordLoaded(); }));
        return social()->getMe();
    }

    // Reports whether a silent refresh reloads the record within runFramesUntil's frames.
    bool refreshed(TWLSocialUser* me) {
        me->refreshSilently();
        return runFramesUntil([me] { return me->isRecordLoaded(); });
    }

};

TEST_F(OfflineAccountTest, TheOfflinePlayerKeepsRewardsAndLivesInTheDevicesRecord) {
    TWLSocialUser* me = logInOffline();
    EXPECT_EQ(me->getNickName(), "You");
    EXPECT_EQ(me->getLevel(), 1);
    EXPECT_EQ(me->getLifeCount(), 5);
    EXPECT_EQ(me->getCoins(), 0);

    nettest::RecordingListener caller("caller", &heard);
    me->requestCoinReward(30, "video", listeners({&caller}));
    me->requestGemReward(2, "video", listeners({&caller}));
    // Right after the requests the coins are still 0: the rewards apply only when the server's
    // answers arrive.
    EXPECT_EQ(me->getCoins(), 0);
    // Two answers are heard here: one for the coin reward and one for the gem reward.
    ASSERT_TRUE(runUntilHeard(2));
    EXPECT_EQ(me->getCoins(), 30);
    EXPECT_EQ(me->getGems(), 2);

    // A run start costs a life on the offline server.
    TWLMainGamePlayDataManager::getInstance()->setPlayMode(TWLMainGamePlayDataManager::kPlayModeOffline);
    TWLMainGamePlayDataManager::getInstance()->requestBeforePlay(listeners({&caller}));
    // The third answer heard is the one for requestBeforePlay.
    ASSERT_TRUE(runUntilHeard(3));

    ASSERT_TRUE(refreshed(me));
    // After the refresh the values come from the record, so the rewards must have been written
    // there, not just held on the user object.
    EXPECT_EQ(me->getCoins(), 30) << "the record shows what the rewards gave";
    EXPECT_EQ(me->getGems(), 2);
    // The 5 lives seen after login, minus one for the run start, gives 4.
    EXPECT_EQ(me->getLifeCount(), 4);
    // The record keeps the coin count as the string "30".
    EXPECT_EQ(getLocalUserValue(kMyUserKey, "coin"), "30");
    EXPECT_EQ(popupsShown(), 0);
}

TEST_F(OfflineAccountTest, AnOfflinePurchaseItCannotPayForChangesNothing) {
    TWLSocialUser* me = logInOffline();
    nettest::RecordingListener caller("caller", &heard);
    // The new account starts with 0 coins, as the first test shows, so the price of 300 cannot be
    // paid.
    me->requestBuyStuff(103, TWLStuffCatalogue::kStuffTypePet, 300, listeners({&caller}));
    me->requestMailList(listeners({&caller}));
    ASSERT_TRUE(runUntilHeard(2));
    // The first answer heard belongs to the purchase, and the second belongs to the mail list.
    EXPECT_EQ(heard[0].code, 400);
    EXPECT_EQ(me->getLastUsedPetSeq(), 101) << "the record's pet stays";
    // getItemCount returns a pointer here; nullptr means the inventory has no entry for item 103.
    EXPECT_EQ(me->getInventory()->getItemCount(103), nullptr);
    EXPECT_EQ(heard[1].dataJson, R"({"mailList":[]})");
    EXPECT_EQ(me->getMailBoxCount(), 0);
    EXPECT_EQ(popupsShown(), 0);
}

}  // namespace
