/*
 * Drives the game's play data through its before-play and after-play server calls, against a
 * scripted test peer and against the offline fake server. It then checks the parameters each call
 * carried, the life key, the stored checkpoint and the popups. Each test starts with a player
 * logged in through the social network and with empty screens registered. beginOnlineRun has to
 * come before playAndFinish so the run holds a life key, and requestAfterPlay follows the run's
 * end. Answers are awaited by running frames until the play data reports no pending request, and
 * TearDown drops the play, restore and social singletons so no run state reaches the next test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "tests/game/net/GameServerFixture.h"
#include "tests/game/account/PlayerSupport.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEUserDefault.h"
#include "game/foundation/JsonDocument.h"
#include "game/net/FakeServer.h"
#include "game/net/TWLHttpFakeServerProcessor.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/net/GameServerListener.h"
#include "game/run/TWLSimpleRestoreManager.h"
#include "tests/support/GameState.h"

using namespace VRKLibrary;
using nettest::RecordingListener;

namespace {

using Params = std::map<std::string, std::string>;

// Flattens a request's JSON parameter object into name-to-text pairs, one level deep. A repeated
// name keeps its last value because the map entry is overwritten.
Params readParams(const std::string& json) {
    Params params;
    JsonDocument document = JsonDocument::parse(json.c_str());
    for (int i = 0; i < jsonChildCount(document.get()); ++i) {
        JsonHandle* member = jsonChildAt(document.get(), i);
        params[jsonNodeName(member)] = jsonNodeText(member);
    }
    return params;
}

std::set<std::string> namesOf(const Params& params) {
    std::set<std::string> names;
    for (const auto& param : params) {
        names.insert(param.first);
    }
    return names;
}

// What every game request adds to the caller's parameters.
const std::set<std::string> kCommon = {"pid", "memberSeq", "currentLv", "gameVer", "cc"};

// Takes the set by value, so the caller's set is untouched and the returned set also holds the
// five common names.
std::set<std::string> withCommon(std::set<std::string> names) {
    names.insert(kCommon.begin(), kCommon.end());
    return names;
}

// The score the game gives the offline server: the play data's, as the game's root reports it.
class RunScoreListener : public GameServerListener {
public:
    // Reads the final score from the play data singleton on every call instead of keeping a copy.
    int getFinalScore() override { return TWLMainGamePlayDataManager::getInstance()->getFinalScore(); }
};

class PlayCallsTest : public nettest::GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        // Stops here when the base fixture failed fatally or skipped the test, so no player is
        // placed on a broken fixture.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // A player logged in through the social network.
        accounttest::placePlayer(VRKSocialLoginData::kLoginTypeFacebook, "fb1", {{"lv", "1"}});
        registerEmptyScreens();
    }
    void TearDown() override {
        // Forgets the singletons before the base teardown so each test starts with fresh play,
        // restore and social state.
        testsupport::forgetSingletons<TWLMainGamePlayDataManager, TWLSimpleRestoreManager, TWLSocialManager>();
        GameServerFixture::TearDown();
    }

    static TWLMainGamePlayDataManager* play() { return TWLMainGamePlayDataManager::getInstance(); }
    static TWLSimpleRestoreManager* restore() { return TWLSimpleRestoreManager::getInstance(); }

    // An online run with the life key the before-play answer gives.
    void beginOnlineRun(const std::string& lifeKey) {
        // The peer answers the before-play route with this key in its data, and the play data is
        // then checked to have taken it.
        peer->setScript(R"({"routes": {"/game/beforePlay.vq": {"data": {"lifeKey": ")" + lifeKey + R"("}}}})");
        play()->setPlayMode(TWLMainGamePlayDataManager::kPlayModeOnline);
        play()->requestBeforePlay();
        ASSERT_TRUE(runFramesUntil([] { return !play()->isRequestPending(); }));
        ASSERT_EQ(play()->getLifeKey(), lifeKey);
        play()->startRun();
    }
    // 1000 points, 40 coins, 12.5 s, then the run's end.
    static void playAndFinish() {
        play()->addScore(1000);
        play()->addCoins(40);
        // Run time adds to any time added earlier in the run: after addRunTime(3.0f) this call
        // brings the total to 15.5, which a later test checks.
        play()->addRunTime(12.5f, true);
        play()->finishRun();
    }
    bool afterPlayAnswered() {
        // The same wait as in beginOnlineRun, used after requestAfterPlay.
        return runFramesUntil([] { return !play()->isRequestPending(); });
    }
    static std::optional<std::string> storedLifeKey() {
        const auto record = restore()->loadCheckpoint();
        // Returns nullopt when there is no checkpoint, so EXPECT_FALSE on the result means nothing
        // is stored, while a stored empty key would still be a value.
        return record ? std::optional<std::string>(record->lifeKey) : std::nullopt;
    }
};

TEST_F(PlayCallsTest, OfflineTheBeforePlayCallPendsUntilItsAnswer) {
    // Five lives before the call; the offline server takes one, which leaves the 4 checked below.
    engine::GEUserDefault::sharedUserDefault()->setStringForKey("MyUserId_lifeCount", "5");
    FakeServer::setTickInterval(std::chrono::milliseconds(50));
    manager()->startProcessing();
    RecordingListener caller("caller", &heard);
    bool pendingWhenCallerHeard = true;
    // Records the pending flag at the moment the caller's listener runs, which shows whether the
    // play data handled the answer before any caller listener.
    caller.onAnswer = [&](VRKHttpRequest*) { pendingWhenCallerHeard = play()->isRequestPending(); };
    play()->setPlayMode(TWLMainGamePlayDataManager::kPlayModeOffline);
    play()->requestBeforePlay(listeners({&caller}));
    // Nothing has answered yet, so the call is still outstanding right after it is made.
    EXPECT_TRUE(play()->isRequestPending());
    ASSERT_TRUE(runUntilHeard(1));
    EXPECT_EQ(heard[0].requestName, TWLMainGamePlayDataManager::kBeforePlayPath);
    EXPECT_EQ(heard[0].code, 200);
    // The play data heard it first.
    EXPECT_FALSE(pendingWhenCallerHeard);
    EXPECT_FALSE(play()->isRequestPending());
    // The offline server gives no life key; the run cost a life.
    EXPECT_EQ(play()->getLifeKey(), "");
    // The count is read from the offline server's own user store, not from the user default set
    // above.
    EXPECT_EQ(TWLHttpFakeServerProcessor::getLocalValue(TWLHttpFakeServerProcessor::kUserKey, "lifeCount"), "4");
}

TEST_F(PlayCallsTest, OfflineTheServerKeepsTheScoreOfTheRunItWasSentFor) {
    RunScoreListener scores;
    // Lets the offline server read the score from the play data instead of from the fixture's
    // listener.
    manager()->setGameServerListener(&scores);
    // The stored score is 900 before the run; the expected 1200 shows that the run's score
    // replaced it.
    engine::GEUserDefault::sharedUserDefault()->setStringForKey("MyUserId_currentScore", "900");
    FakeServer::setTickInterval(std::chrono::milliseconds(50));
    manager()->startProcessing();
    play()->setPlayMode(TWLMainGamePlayDataManager::kPlayModeOffline);
    play()->startRun();
    play()->addScore(1200);
    play()->finishRun();
    RecordingListener caller("caller", &heard);
    play()->requestAfterPlay(listeners({&caller}), false);
    // The next run starts before the answer: the server still reports this one.
    play()->startRun();
    ASSERT_TRUE(runUntilHeard(1));
    EXPECT_EQ(heard[0].code, 200);
    EXPECT_EQ(TWLHttpFakeServerProcessor::getLocalValue(TWLHttpFakeServerProcessor::kUserKey, "currentScore"),
              "1200");
    EXPECT_EQ(popupsShown(), 0);
    // Puts the fixture's own listener back, because scores is a local that ends with this test
    // while the manager keeps the pointer.
    manager()->setGameServerListener(&reactions);
}

TEST_F(PlayCallsTest, TheCallsCarryExactlyTheRunsFields) {
    play()->setCharacterSeq(3);
    play()->setPetSeq(102);
    play()->setMagicItemSeq(0, 201);
    // Magic item slot 1 is never set, so the before-play call sends 0 for magicItem2Seq, while
    // slots 0 and 2 send 201 and 203.
    play()->setMagicItemSeq(2, 203);
    beginOnlineRun("LK-1");
    playAndFinish();
    play()->requestAfterPlay(nullptr, false);
    ASSERT_TRUE(afterPlayAnswered());

    const auto requests = peer->requests();
    // Only the before-play call and the after-play call were made, in that order.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/game/beforePlay.vq");
    const Params before = readParams(requests[0].params);
    // Compares whole name sets, so an extra or missing parameter fails as well as a wrong value.
    EXPECT_EQ(namesOf(before),
              withCommon({"characterSeq", "petSeq", "magicItem1Seq", "magicItem2Seq", "magicItem3Seq"}));
    EXPECT_EQ(before.at("characterSeq"), "3");
    EXPECT_EQ(before.at("petSeq"), "102");
    EXPECT_EQ(before.at("magicItem1Seq"), "201");
    EXPECT_EQ(before.at("magicItem2Seq"), "0");
    EXPECT_EQ(before.at("magicItem3Seq"), "203");
    // The pid is the call's path without its leading slash.
    EXPECT_EQ(before.at("pid"), "game/beforePlay.vq");

    EXPECT_EQ(requests[1].path, "/game/afterPlay.vq");
    const Params after = readParams(requests[1].params);
    EXPECT_EQ(namesOf(after), withCommon({"score", "earnedCoin", "earnedExp", "playTime", "lifeKey"}));
    EXPECT_EQ(after.at("score"), "1000");
    EXPECT_EQ(after.at("earnedCoin"), "40");
    EXPECT_EQ(after.at("earnedExp"), "72");
    // The 12.5 s from playAndFinish are sent with their fraction.
    EXPECT_EQ(after.at("playTime"), "12.5");
    EXPECT_EQ(after.at("lifeKey"), "LK-1");
    EXPECT_EQ(after.at("pid"), "game/afterPlay.vq");
}

TEST_F(PlayCallsTest, ABeforePlayAnswerWithoutALifeKeyLeavesItEmpty) {
    play()->setPlayMode(TWLMainGamePlayDataManager::kPlayModeOnline);
    // Online, but with no script the answer has no lifeKey; beginOnlineRun is not used here
    // because it asserts a key.
    play()->requestBeforePlay();
    ASSERT_TRUE(runFramesUntil([] { return !play()->isRequestPending(); }));
    play()->startRun();
    // These 3.0 s plus the 12.5 s in playAndFinish give the 15.5 checked below.
    play()->addRunTime(3.0f, true);
    playAndFinish();
    // No life key: nothing to restore.
    EXPECT_FALSE(restore()->hasUnsentResult());
    play()->requestAfterPlay(nullptr, false);
    ASSERT_TRUE(afterPlayAnswered());
    const auto requests = peer->requests();
    ASSERT_EQ(requests.size(), 2u);
    // The call still carries lifeKey, with an empty value.
    EXPECT_EQ(readParams(requests[1].params).at("lifeKey"), "");
    EXPECT_EQ(readParams(requests[1].params).at("playTime"), "15.5");
}

TEST_F(PlayCallsTest, TheCheckpointLastsUntilItsAfterPlayIsAccepted) {
    beginOnlineRun("K1");
    play()->addRunTime(1.0f, true);
    // By this point a checkpoint already holds K1, before the run has ended.
    EXPECT_EQ(storedLifeKey(), "K1");
    playAndFinish();
    // 1.0 s plus 12.5 s is 13.5 s, and the checkpoint's play time reads 13.
    EXPECT_EQ(restore()->loadCheckpoint()->playTime, 13);
    play()->requestAfterPlay(nullptr, false);
    ASSERT_TRUE(afterPlayAnswered());
    EXPECT_EQ(play()->getLifeKey(), "");
    EXPECT_FALSE(restore()->hasUnsentResult());
    auto* store = engine::GEUserDefault::sharedUserDefault();
    // With "?" as the default, these checks pass only when each key reads back as an empty string.
    EXPECT_EQ(store->getStringForKey("RestoreResult_fb1ATX", "?"), "");
    EXPECT_EQ(store->getStringForKey("RestoreResult_fb1", "?"), "");
}

TEST_F(PlayCallsTest, AFailedAfterPlayKeepsTheResultUntilItIsRestored) {
    beginOnlineRun("K1");
    playAndFinish();
    // Only the after-play route fails from here on; the before-play answer has already been taken.
    peer->setScript(R"({"routes": {"/game/afterPlay.vq": {"code": 500}}})");
    play()->requestAfterPlay(nullptr, false);
    // Handled by the play data alone, with no caller listener, the failure shows exactly one
    // popup.
    ASSERT_TRUE(runFramesUntil([&] { return popupsShown() == 1; }));
    EXPECT_EQ(storedLifeKey(), "K1");
    // The first lobby visit after start-up is not taken up, so the lobby can ask again.
    restore()->checkPendingRestore();

    // The next run in the same process neither clears nor replaces it.
    beginOnlineRun("K2");
    // Starting the K2 run leaves K1's checkpoint in place.
    EXPECT_EQ(storedLifeKey(), "K1");
    play()->addScore(5);
    play()->addRunTime(2.0f, true);
    play()->finishRun();
    EXPECT_EQ(storedLifeKey(), "K1");
    play()->requestAfterPlay(nullptr, false);
    ASSERT_TRUE(afterPlayAnswered());
    // The latest request is K2's after-play call, sent with its own key.
    EXPECT_EQ(readParams(peer->requests().back().params).at("lifeKey"), "K2");
    // K2 reached the server; K1 is offered at the next lobby visit.
    EXPECT_EQ(storedLifeKey(), "K1");
    EXPECT_TRUE(restore()->checkPendingRestore());
    // The checkpoint on offer is still the K1 run's: 1000 points from playAndFinish, not the 5 of
    // the K2 run.
    EXPECT_EQ(restore()->loadCheckpoint()->score, 1000);
}

TEST_F(PlayCallsTest, AResultTheServerHadAlreadyIsClearedAndBothListenersHear) {
    beginOnlineRun("K1");
    playAndFinish();
    // A 304 answer stands for a result the server already has.
    peer->setScript(R"({"routes": {"/game/afterPlay.vq": {"code": 304}}})");
    RecordingListener restorer("restorer", &heard);
    std::optional<std::string> keptWhenHeard;
    std::string lifeKeyWhenHeard = "?";
    restorer.onAnswer = [&](VRKHttpRequest*) {
        keptWhenHeard = storedLifeKey();
        lifeKeyWhenHeard = play()->getLifeKey();
    };
    // The restorer is the only caller listener, and the second argument is true here, unlike in
    // the run-end calls above.
    play()->requestAfterPlay(listeners({&restorer}), true);
    ASSERT_TRUE(runUntilHeard(1));
    EXPECT_EQ(heard[0].code, 304);
    // The play data was told first and had cleared them.
    EXPECT_FALSE(keptWhenHeard);
    EXPECT_EQ(lifeKeyWhenHeard, "");
    EXPECT_FALSE(play()->isRequestPending());
    // Handled by its caller: no popup.
    EXPECT_EQ(popupsShown(), 0);
}

TEST_F(PlayCallsTest, AManuallyHandledFailureKeepsTheCheckpoint) {
    beginOnlineRun("K1");
    playAndFinish();
    peer->setScript(R"({"routes": {"/game/afterPlay.vq": {"code": 500}}})");
    RecordingListener restorer("restorer", &heard);
    play()->requestAfterPlay(listeners({&restorer}), true);
    ASSERT_TRUE(runUntilHeard(1));
    EXPECT_EQ(heard[0].code, 500);
    // With the second argument true, a 500 answer leaves both the stored checkpoint and the life
    // key K1 in place.
    EXPECT_EQ(storedLifeKey(), "K1");
    EXPECT_EQ(play()->getLifeKey(), "K1");
    EXPECT_EQ(popupsShown(), 0);
}

TEST_F(PlayCallsTest, AnAfterPlayAnswerLeavesALaterRunsKey) {
    beginOnlineRun("K1");
    playAndFinish();
    // The next run got its key before this answer came back.
    auto request = std::make_unique<TWLHttpRequest>();
    // The request is built by hand so its answer can go straight to onHttpResponse with no peer.
    // It carries K1, while the play data's key has already moved to K2.
    engine::GEDictionary* params = engine::GEDictionary::create();
    params->setObject(engine::GEString::create("K1"), "lifeKey");
    request->setRequest(TWLMainGamePlayDataManager::kAfterPlayPath, params);
    request->setResponseCode(200);
    play()->setText(MGPD_LIFE_KEY, "K2");
    // Returns true for the after-play answer it handles.
    EXPECT_TRUE(play()->onHttpResponse(request.get()));
    // The answer's key, K1, differs from the current key, so K2 stays.
    EXPECT_EQ(play()->getLifeKey(), "K2");
    // K1's own checkpoint went.
    EXPECT_FALSE(restore()->hasUnsentResult());
}

}  // namespace
