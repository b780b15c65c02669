/*
 * Checks how the stored result of an earlier online run is restored for a guest. storeRecord
 * writes the record under the restore manager's tagged key and showConfirmation pushes the lobby
 * and its confirmation. restore() then applies the result to the player, sends it as an after-play
 * call to the scripted peer and clears the record once the answer is accepted. A failed or closed
 * call keeps the record so it can be offered again, while a 304 answer clears it and the server's
 * record is reloaded. A result whose after-play call is still on its way is not offered, and an
 * empty, altered or malformed record sends nothing and changes no values.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/ScreenId.h"
#include "tests/game/net/GameServerFixture.h"
#include "tests/game/account/PlayerSupport.h"
#include "engine/core/GEDirector.h"
#include "engine/platform/GEUserDefault.h"
#include "game/foundation/PayloadCipher.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKEventTarget.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/run/TWLResultShowManager.h"
#include "game/run/TWLSimpleRestoreManager.h"
#include "tests/support/GameState.h"

using namespace VRKLibrary;

namespace {

// The after-play path, used to count how many times the result was sent.
constexpr char kAfterPlayRoute[] = "/game/afterPlay.vq";

// The restore of a run's stored result against the test peer, for a guest
// on the device, with a registry of empty screens for the overlays and pages
// it shows.
class RestoreTest : public nettest::GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        guest = accounttest::placePlayer(VRKSocialLoginData::kLoginTypeGuest, "guest-1",
                                     {{"lv", "1"}, {"currentScore", "100"}, {"coin", "0"}, {"exp", "0"}});
        TWLEventTargetManager::getInstance()->setTargetFactories({});
        TWLEventTargetManager::getInstance()->registerAllTargets();
    }

    void TearDown() override {
        testsupport::forgetSingletons<TWLMainGamePlayDataManager, TWLSimpleRestoreManager, TWLResultShowManager,
                                      TWLSocialManager>();
        testsupport::forgetScreens();
        engine::GEDirector::sharedDirector()->purgeDirector();
        GameServerFixture::TearDown();
    }

    static TWLMainGamePlayDataManager* play() { return TWLMainGamePlayDataManager::getInstance(); }
    static TWLSimpleRestoreManager* restore() { return TWLSimpleRestoreManager::getInstance(); }
    static TWLEventTargetManager* screens() { return TWLEventTargetManager::getInstance(); }

    // A checkpoint of an online run, as the run writes it.
    static void storeRecord(const TWLSimpleRestoreManager::Record& record) {
        restore()->loadCheckpoint();  // the keys follow the player
        engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
        // The record text is encrypted with its tag before it is written; this is the form the
        // altered case breaks.
        store->setStringForKey(restore()->getTaggedKey().c_str(),
                               encryptPayloadWithTag(TWLSimpleRestoreManager::makeRecordText(record)));
        store->flush();
    }

    // The lobby with the restore confirmation over it.
    static void showConfirmation() {
        screens()->pushTarget(ScreenId::kLobby);
        screens()->pushTarget(ScreenId::kRestoreConfirm);
    }

    static std::string stored(const std::string& key) {
        return engine::GEUserDefault::sharedUserDefault()->getStringForKey(key.c_str(), "");
    }

    bool answered() {
        // Waits for exactly one after-play request and for the play data to have handled its
        // answer, so a second send would keep the count from matching.
        return runFramesUntil(
            [this] { return peer->countRequests(kAfterPlayRoute) == 1 && !play()->isRequestPending(); });
    }

    TWLSocialUser* guest = nullptr;
    // Life key, score, coins, experience and play time, in the order that setRestoredResult takes
    // them in the third test.
    TWLSimpleRestoreManager::Record record{"life-77", 4321, 55, 31, 37};
};

TEST_F(RestoreTest, AcceptedTheResultIsAppliedSentClearedAndTheRestorePageShown) {
    storeRecord(record);
    showConfirmation();
    // restore() returns true here, and false in the test that has no valid record.
    ASSERT_TRUE(restore()->restore());
    EXPECT_EQ(testsupport::shownScreenIds(), (std::vector<int>{ScreenId::kLobby, ScreenId::kRestoreConfirm, ScreenId::kNetworkWait}))
        << "the network wait comes over the popup";
    // The result is applied as soon as the restore starts: the score becomes the record's 4321
    // rather than 100 plus it, and coins and experience go from 0 to 55 and 31.
    EXPECT_EQ(guest->getCurrentScore(), 4321);
    EXPECT_EQ(guest->getCoins(), 55);
    EXPECT_EQ(guest->getExp(), 31);

    ASSERT_TRUE(answered());
    const std::vector<testsupport::PeerRequest> requests = peer->requests();
    ASSERT_EQ(requests.size(), 1u);
    // Each field is searched for as a JSON fragment in the sent parameters, so the order of the
    // fields does not matter.
    for (const char* part : {R"("score":"4321")", R"("earnedCoin":"55")", R"("earnedExp":"31")", R"("playTime":"37")",
                             R"("lifeKey":"life-77")"}) {
        EXPECT_NE(requests[0].params.find(part), std::string::npos) << part << " in " << requests[0].params;
    }
    EXPECT_FALSE(restore()->loadCheckpoint().has_value());
    EXPECT_EQ(stored(restore()->getTaggedKey()), "");
    EXPECT_EQ(stored(restore()->getPlainKey()), "");
    // The lobby and the confirmation are gone, leaving only the restore result page.
    EXPECT_EQ(testsupport::shownScreenIds(), (std::vector<int>{ScreenId::kResultRestore}));
    // The restored result's own sequence, which ends without a tip.
    TWLResultShowManager* results = TWLResultShowManager::getInstance();
    EXPECT_EQ(results->getCurrentStep(), 0);
    EXPECT_EQ(results->getStepState(TWLResultShowManager::kStepTip), TWLResultShowManager::kSkipped);
}

TEST_F(RestoreTest, AResultTheServerHadAlreadyIsClearedAndThePopupsGo) {
    // The server credited the run before its answer was lost, and the start-up read that record.
    peer->setScript(R"({"routes": {"/game/afterPlay.vq": {"code": 304},
        "/member/guestDefaultUserInfo.vq": {"kind": "account", "record": {"memberSeq": "900", "lv": "1",
            "currentScore": "4321", "coin": 555, "gem": 7, "exp": 131, "lifeCount": 4}}}})");
    // The player's record already counts the run: 555 coins and 131 experience.
    guest->applyServerRecord(accounttest::recordOf(
        {{"memberSeq", "900"}, {"lv", "1"}, {"currentScore", "4321"}, {"coin", "555"}, {"exp", "131"}}));
    storeRecord(record);
    showConfirmation();
    ASSERT_TRUE(restore()->restore());
    // The record's 55 coins added to the 555 give 610.
    EXPECT_EQ(guest->getCoins(), 610) << "the restore applies the result before the answer";
    ASSERT_TRUE(answered());
    EXPECT_FALSE(restore()->loadCheckpoint().has_value());
    // After the 304 answer only the lobby is left.
    EXPECT_EQ(testsupport::shownScreenIds(), (std::vector<int>{ScreenId::kLobby}));
    EXPECT_EQ(popupsShown(), 0);
    // What the player has is the server's record, with the run in it once.
    ASSERT_TRUE(runFramesUntil([this] { return guest->isRecordLoaded() && guest->getCoins() != 610; }));
    EXPECT_EQ(peer->countRequests("/member/guestDefaultUserInfo.vq"), 1);
    EXPECT_EQ(guest->getCoins(), 555);
    EXPECT_EQ(guest->getExp(), 131);
    EXPECT_EQ(guest->getLifeCount(), 4);
    // The result was sent exactly once.
    EXPECT_EQ(peer->countRequests(kAfterPlayRoute), 1);
}

TEST_F(RestoreTest, ARunWhoseAfterPlayIsOnItsWayIsNotOfferedSoItIsSentOnce) {
    // The peer holds the after-play answer under the name live until it is released.
    peer->setScript(R"({"routes": {"/game/afterPlay.vq": {"hold": "live"}}})");
    storeRecord(record);
    // The run's end sends its result, and the lobby is entered before the answer.
    play()->setRestoredResult(record.lifeKey, record.score, record.coins, record.exp,
                              static_cast<float>(record.playTime));
    play()->requestAfterPlay(nullptr, false);
    ASSERT_TRUE(runFramesUntil([this] { return peer->countRequests(kAfterPlayRoute) == 1; }));
    restore()->armPendingCheck();
    const bool offered = restore()->checkPendingRestore();
    // If the record were offered, accepting it would send a second after-play call, which the
    // count below would catch.
    if (offered) {
        restore()->restore();  // the confirm's OK
    }
    EXPECT_FALSE(offered);
    peer->release("live");
    // Waits until the play data no longer counts the key as on its way, then gives any late second
    // call 100 ms more.
    ASSERT_TRUE(runFramesUntil([this] { return !play()->isAfterPlayPending(record.lifeKey); }));
    runFramesFor(std::chrono::milliseconds(100));
    EXPECT_EQ(peer->countRequests(kAfterPlayRoute), 1);
    EXPECT_FALSE(restore()->loadCheckpoint().has_value()) << "the live answer cleared it";

    // A live call that fails leaves the result to be offered at the next start-up.
    peer->setScript(R"({"routes": {"/game/afterPlay.vq": {"code": 500}}})");
    // The live answer cleared the record, so it is stored again for the failing call.
    storeRecord(record);
    const int popups = popupsShown();
    play()->requestAfterPlay(nullptr, false);
    ASSERT_TRUE(runFramesUntil([popups] { return popupsShown() == popups + 1; }));
    // A failed answer also ends the pending state for the key, which is why the record is offered
    // again.
    EXPECT_FALSE(play()->isAfterPlayPending(record.lifeKey));
    restore()->armPendingCheck();
    EXPECT_TRUE(restore()->checkPendingRestore());
}

TEST_F(RestoreTest, AFailedCallKeepsTheRecordAndShowsTheConnectionFailPopup) {
    // Tries both a 500 answer and a closed connection; counts are taken before each case because
    // they add up across the loop.
    for (const char* script : {R"({"routes": {"/game/afterPlay.vq": {"code": 500}}})",
                               R"({"routes": {"/game/afterPlay.vq": {"kind": "close"}}})"}) {
        SCOPED_TRACE(script);
        peer->setScript(script);
        const int before = peer->countRequests(kAfterPlayRoute);
        const int popups = popupsShown();
        storeRecord(record);
        ASSERT_TRUE(restore()->restore());
        ASSERT_TRUE(runFramesUntil([&] { return popupsShown() == popups + 1; }));
        // Sent once, also when its connection closed unanswered.
        EXPECT_EQ(peer->countRequests(kAfterPlayRoute), before + 1);
        ASSERT_TRUE(restore()->loadCheckpoint().has_value()) << "the restore can be offered again";
        EXPECT_EQ(restore()->loadCheckpoint()->lifeKey, "life-77");
        // Clears the screens the failure left, so the next case starts with none.
        screens()->clearTargets();
    }
}

TEST_F(RestoreTest, WithoutAValidRecordNothingIsSent) {
    struct Case {
        const char* name;
        std::string tagged;
    };
    std::string altered = encryptPayloadWithTag(TWLSimpleRestoreManager::makeRecordText(record));
    // Swapping the middle character between A and B always changes it, so the stored text differs
    // from what was encrypted.
    altered[altered.size() / 2] = altered[altered.size() / 2] == 'A' ? 'B' : 'A';
    for (const Case& c : {Case{"nothing stored", ""}, Case{"altered", altered},
                          Case{"not a record", encryptPayloadWithTag("life-77 x y z 1 0")},
                          Case{"negative play time", encryptPayloadWithTag("life-77 1 2 3 -5 0")}}) {
        SCOPED_TRACE(c.name);
        // The keys follow the player, so they are settled before the case's text is written.
        restore()->loadCheckpoint();
        engine::GEUserDefault::sharedUserDefault()->setStringForKey(restore()->getTaggedKey().c_str(), c.tagged);
        restore()->armPendingCheck();
        EXPECT_FALSE(restore()->checkPendingRestore()) << "the lobby offers nothing";
        EXPECT_FALSE(restore()->restore());
        // No screen was pushed in any of the cases.
        EXPECT_TRUE(testsupport::shownScreenIds().empty());
    }
    // Gives any stray call 100 ms to reach the peer before the peer is checked to be empty.
    runFramesFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(peer->requests().empty());
    // The guest keeps the score, coins and experience it was placed with.
    EXPECT_EQ(guest->getCurrentScore(), 100);
    EXPECT_EQ(guest->getCoins(), 0);
    EXPECT_EQ(guest->getExp(), 0);
}

}  // namespace
