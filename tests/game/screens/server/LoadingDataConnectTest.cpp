/*
 * Drives TWLLoadingDataConnect, the start-up connect, through the cases below against the test
 * peer. The cases are a new device logging in as guest, a returning player going offline from the
 * title or logging in from the lobby, failed and refused logins, a blocking notice, a failed or
 * refused server-data answer, and a connect destroyed mid-request. A step-log delegate records
 * each number the connect reports, together with whether the social manager was ready at that
 * moment. runUntilResult spins frames until a result number arrives. The tests then read the
 * peer's request counts, the social network's graph calls, the social manager's player and the
 * request manager's processing state.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/account/SocialNetworkFixture.h"
#include "tests/game/net/GameServerFixture.h"
#include "engine/core/GEDictionary.h"
#include "engine/platform/GEUserDefault.h"
#include "game/account/LocalUserRecord.h"
#include "game/account/TWLDummyFriendsManager.h"
#include "game/account/TWLFacebookAppRequestManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/NSUserDefaults.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKEventTarget.h"
#include "game/net/FakeServer.h"
#include "game/net/TWLFileDownloadManager.h"
#include "game/net/TWLHttpRequest.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/run/TWLSimpleRestoreManager.h"
#include "game/screens/TWLLoadingDataConnect.h"
#include "game/screens/TWLLoadingDataConnectDelegate.h"
#include "tests/support/AccountState.h"

using namespace VRKLibrary;
using Steps = std::vector<int>;

namespace {

// Record paths whose request counts tell which account path the connect took: the guest record for
// a new device, the default record after a social login.
constexpr char kGuestRecord[] = "/member/guestDefaultUserInfo.vq";
constexpr char kSocialRecord[] = "/member/defaultUserInfo.vq";
// The server-data requests; the successful runs expect each of them to reach the peer exactly
// once, so a retry or a skipped request fails the count.
constexpr const char* kServerDataPaths[] = {"/check/serverTime.vq", "/shop/stuffList.vq", "/shop/cashItemList.vq",
                                            "/member/myInventoryItem.vq"};

// Delegate that keeps every reported step and, beside it, the social manager's readiness at that
// instant, so a test can prove the lobby was still waiting while the step was reported.
class LoadingDataConnectStepLog : public TWLLoadingDataConnectDelegate {
public:
    void onLoadingStep(int number) override {
        steps.push_back(number);
        readyWhenTold.push_back(TWLSocialManager::getInstance()->isReady());
    }
    // Both vectors grow by one entry per report, so index i of each describes the same report.
    Steps steps;
    std::vector<bool> readyWhenTold;
};

// The start-up connect against the test peer (the game server, and the
// notice server where a test sets one) and the offline server, with a screen
// registry of empty screens for the popups it pushes.
class LoadingDataConnectTest : public nettest::GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        // When the base fixture skipped or failed fatally there is no usable peer, so no singleton
        // is set up.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Fresh defaults, so an already-logged-in flag left by an earlier test cannot turn this
        // one into a returning player.
        NSUserDefaults::resetStandardUserDefaults();
        // A short fake-server tick keeps offline-server answers within the frames the tests are
        // willing to run.
        FakeServer::setTickInterval(std::chrono::milliseconds(20));
        initLocalUserRecord();
        TWLEventTargetManager::getInstance()->setTargetFactories({});
        TWLEventTargetManager::getInstance()->registerAllTargets();
        // Purged so an app-request manager from an earlier test does not take part in this one's
        // social login.
        TWLFacebookAppRequestManager::purgeInstance();
        // Well-formed answers for every path by default; tests that need a delay, an error or a
        // notice call it again with their own entries.
        scriptWellFormed();
    }

    void TearDown() override {
        // The connect is destroyed first, while the account and singletons it may still reach are
        // alive.
        connect.reset();
        testsupport::forgetAccount();
        // Dropped so state such as the restore manager's armed pending check cannot leak into the
        // next test.
        testsupport::forgetSingletons<TWLMainGamePlayDataManager, TWLSimpleRestoreManager>();
        GameServerFixture::TearDown();
    }

    static TWLSocialManager* social() { return TWLSocialManager::getInstance(); }

    // The graph requests the social network received, as "path method" lines.
    static std::vector<std::string> socialGraphCalls() {
        std::vector<std::string> lines;
        // existingInstance is used so a test that never touched the social network gets an empty
        // list rather than a new network.
        if (LocalSocialNetwork* network = LocalSocialNetwork::existingInstance()) {
            for (const auto& call : network->calls()) {
                // Only graph traffic is kept; login traffic is left out of the list.
                if (call.traffic == LocalSocialNetwork::Traffic::Graph) {
                    lines.push_back(call.name + " " + call.method);
                }
            }
        }
        return lines;
    }

    static void setSocialPlayer(bool already) {
        // With this flag true the connect treats the device as a returning social player instead
        // of a new guest.
        engine::GEUserDefault::sharedUserDefault()->setBoolForKey(kAlreadyLoginUserKey, already);
    }

    // fromTitle true starts as from the title screen, false as from the lobby; a new connect
    // replaces any earlier one.
    void start(bool fromTitle) {
        connect = std::make_unique<TWLLoadingDataConnect>();
        connect->start(&log, fromTitle);
    }

    bool runUntilResult() {
        // The kStep reports are run through and the loop stops at a number at or above
        // kResultServerState, that is kResultServerState, kResultDone or kResultFailed. It returns
        // false if runFramesUntil gives up.
        return runFramesUntil([this] {
            return !log.steps.empty() && log.steps.back() >= TWLLoadingDataConnect::kResultServerState;
        });
    }

    // The login dialog answers on a later frame, and the rest follows.
    static void scriptSocialLogin(LocalSocialNetwork::Answer answer) {
        // Called before start, so the answer is already scripted when the connect opens its login.
        LocalSocialNetwork::getInstance()->script(LocalSocialNetwork::Traffic::Login, answer);
    }

    // Declared before connect, so on destruction the connect goes first and cannot report into a
    // destroyed log.
    LoadingDataConnectStepLog log;
    std::unique_ptr<TWLLoadingDataConnect> connect;
};

TEST_F(LoadingDataConnectTest, ANewDeviceLogsInAsGuestAndFetchesTheServerData) {
    start(true);
    EXPECT_FALSE(social()->isReady()) << "the lobby's widgets wait while the connect runs";
    ASSERT_TRUE(runUntilResult());
    // A guest reports no step before its record has arrived.
    EXPECT_EQ(log.steps, (Steps{TWLLoadingDataConnect::kStepServerData, TWLLoadingDataConnect::kResultDone}));
    // Both reports came while the manager was still not ready; it turns ready only after the
    // result has been delivered.
    EXPECT_EQ(log.readyWhenTold, (std::vector<bool>{false, false}));
    EXPECT_TRUE(social()->isReady());
    EXPECT_EQ(connect->getPendingRequests(), 0);

    TWLSocialUser* me = social()->getMe();
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->getLoginType(), VRKSocialLoginData::kLoginTypeGuest);
    EXPECT_FALSE(social()->isLocalMode()) << "a guest's friends come from the server side";
    // One guest record request and one of each server-data path: nothing was asked twice.
    EXPECT_EQ(peer->countRequests(kGuestRecord), 1);
    for (const char* path : kServerDataPaths) {
        EXPECT_EQ(peer->countRequests(path), 1) << path;
    }
    // The guest's friend list is answered on the device (dummy friends).
    EXPECT_EQ(peer->countRequests("/member/friendList.vq"), 0);
    // No graph calls at all: a guest never touches the social network.
    EXPECT_TRUE(socialGraphCalls().empty());
    // Not processing means the offline server was not started, since the guest reached the game
    // server.
    EXPECT_FALSE(manager()->isProcessing());
}

TEST_F(LoadingDataConnectTest, AReturningPlayerAtTheTitleWithTheSessionClosedPlaysOfflineWithoutALogin) {
    // A returning player whose session is closed: from the title the connect goes offline at once,
    // so kResultFailed is the sole report.
    setSocialPlayer(true);
    start(true);
    ASSERT_TRUE(runUntilResult());
    EXPECT_EQ(log.steps, (Steps{TWLLoadingDataConnect::kResultFailed}));
    EXPECT_TRUE(connect->isOfflineChosen());
    EXPECT_TRUE(manager()->isProcessing()) << "requests go to the offline server from here on";
    TWLSocialUser* me = social()->getMe();
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->getLoginType(), VRKSocialLoginData::kLoginTypeOffline);
    // The offline record is already loaded by the time the result is reported.
    EXPECT_TRUE(me->isRecordLoaded());
    EXPECT_TRUE(social()->isReady());
    EXPECT_TRUE(peer->requests().empty()) << "nothing reached the game server";
    EXPECT_TRUE(LocalSocialNetwork::getInstance()->calls().empty()) << "no login was tried";
}

TEST_F(LoadingDataConnectTest, WithoutAGameServerInTheSettingsTheGamePlaysOffline) {
    // An empty game-server url, with the fixture's extra settings kept as they are.
    writeSettings("", extraSettings());
    start(true);
    ASSERT_TRUE(runUntilResult());
    EXPECT_EQ(log.steps, (Steps{TWLLoadingDataConnect::kResultFailed}));
    ASSERT_NE(social()->getMe(), nullptr);
    EXPECT_EQ(social()->getMe()->getLoginType(), VRKSocialLoginData::kLoginTypeOffline);
    EXPECT_TRUE(peer->requests().empty());
}

TEST_F(LoadingDataConnectTest, FromTheLobbyAReturningPlayerLogsInThroughTheSocialNetwork) {
    setSocialPlayer(true);
    // With no social player logged in yet, the pending-restore check stays unarmed; the social
    // login below has to arm it.
    TWLSimpleRestoreManager::getInstance()->checkPendingRestore();
    ASSERT_FALSE(TWLSimpleRestoreManager::getInstance()->isPendingCheckArmed());
    scriptSocialLogin(LocalSocialNetwork::Answer::Succeed);
    start(false);
    ASSERT_TRUE(runUntilResult());
    // Login, record, server data, then done, in that order.
    EXPECT_EQ(log.steps, (Steps{TWLLoadingDataConnect::kStepSocialLogin, TWLLoadingDataConnect::kStepRecord,
                                TWLLoadingDataConnect::kStepServerData, TWLLoadingDataConnect::kResultDone}));
    EXPECT_TRUE(TWLSimpleRestoreManager::getInstance()->isPendingCheckArmed());
    ASSERT_NE(social()->getMe(), nullptr);
    EXPECT_EQ(social()->getMe()->getLoginType(), VRKSocialLoginData::kLoginTypeFacebook);
    // Compared by pointer: the player holds the very login data object the connect owns.
    EXPECT_EQ(social()->getMe()->getLoginData(), static_cast<VRKSocialLoginData*>(connect->getSocialLoginData()));
    EXPECT_EQ(peer->countRequests(kSocialRecord), 1);
    // Unlike a guest, a social player's friend list is fetched from the game server.
    EXPECT_EQ(peer->countRequests("/member/friendList.vq"), 1);
    for (const char* path : kServerDataPaths) {
        EXPECT_EQ(peer->countRequests(path), 1) << path;
    }
    // The friends' devices, then the player's pending app requests.
    const std::vector<std::string> graph = socialGraphCalls();
    // The size check guards the indexing; calls after the first two are not checked.
    ASSERT_GE(graph.size(), 2u);
    EXPECT_EQ(graph[0], "/me/friends GET");
    EXPECT_EQ(graph[1], "/me GET");
}

TEST_F(LoadingDataConnectTest, AFailedOrRefusedSocialLoginGoesOnOfflineAndARefusalShowsTheSettingsPopup) {
    struct Case {
        const char* name;
        int result;  // -1: as the network answers a failed login
        bool popup;
    };
    // The failed case runs first, then the refused one, on the same fixture after the state is
    // reset at the end of each pass.
    for (const Case& c : {Case{"failed", -1, false}, Case{"refused", VRKSocialLoginDelegate::kLoginRefused, true}}) {
        SCOPED_TRACE(c.name);
        setSocialPlayer(true);
        // A failed login is answered by the network itself; for a refusal the network is left
        // silent and the test delivers kLoginRefused.
        scriptSocialLogin(c.result < 0 ? LocalSocialNetwork::Answer::Fail : LocalSocialNetwork::Answer::Leave);
        start(false);
        if (c.result >= 0) {
            // The refusal answers the login itself, so it comes once the login has begun.
            ASSERT_TRUE(runFramesUntil([this] { return !log.steps.empty(); }));
            ASSERT_EQ(log.steps.front(), TWLLoadingDataConnect::kStepSocialLogin);
            // Delivered straight to the connect, as the login callback would.
            connect->onSocialLogin(c.result);
        }
        ASSERT_TRUE(runUntilResult());
        // In both cases the login is the sole step before kResultFailed; no record is requested.
        EXPECT_EQ(log.steps, (Steps{TWLLoadingDataConnect::kStepSocialLogin, TWLLoadingDataConnect::kResultFailed}));
        EXPECT_EQ(TWLEventTargetManager::getInstance()->isShown(ScreenId::kSettingDisabledNotice), c.popup);
        ASSERT_NE(social()->getMe(), nullptr);
        EXPECT_EQ(social()->getMe()->getLoginType(), VRKSocialLoginData::kLoginTypeOffline);
        // The offline mode here follows the failed login, so isOfflineChosen stays false, unlike
        // the title's direct offline choice.
        EXPECT_FALSE(connect->isOfflineChosen());
        EXPECT_EQ(peer->countRequests(kSocialRecord), 0);
        EXPECT_NE(connect->getSocialLoginData(), nullptr) << "the failed login's data stays with the connect";

        // Undo everything the pass changed (connect, log, shown screens, social network, social
        // manager and offline processing) so the next case starts as fresh as the first.
        connect.reset();
        log = LoadingDataConnectStepLog();
        TWLEventTargetManager::getInstance()->clearTargets();
        testsupport::forgetSocialNetwork();
        TWLSocialManager::purgeInstance();
        manager()->stopProcessing();
    }
}

TEST_F(LoadingDataConnectTest, ABlockingNoticeStopsTheFlowUntilOfflinePlayIsAskedFor) {
    // Notice server and notice storage both point at the test peer. The scripted server notice is
    // not alive, so the connect reports kResultServerState and stops there.
    writeSettings(peer->baseUrl(), extraSettings() + "notice_server_url = " + peer->baseUrl() +
                                       "\nnotice_storage_url = " + peer->baseUrl() + "storage/\n");
    scriptWellFormed({
        {"/brask2_notice/version.json", R"({"kind": "noticeDocument", "document": {"mainVersion": "1.0"}})"},
        {"/brask2_notice/server_notice.json", R"({"kind": "noticeDocument",
            "document": {"isAlive": "0", "title": "Maintenance", "message": "Back soon"}})"},
        {"/storage/Notice/notice.json", R"({"kind": "noticeDocument", "document": {"isValid": "0"}})"}});
    start(true);
    ASSERT_TRUE(runUntilResult());
    // The notice is reported before any step: no guest record was asked for and no player exists
    // yet.
    EXPECT_EQ(log.steps, (Steps{TWLLoadingDataConnect::kResultServerState}));
    EXPECT_TRUE(social()->isReady());
    // Frames keep running to show that the connect waits idle rather than moving on by itself.
    runFramesFor(std::chrono::milliseconds(100));
    EXPECT_EQ(log.steps.size(), 1u) << "the connect waits, idle";
    EXPECT_EQ(peer->countRequests(kGuestRecord), 0);
    EXPECT_EQ(social()->getMe(), nullptr);

    // The log is passed again as the delegate; the manager stops being ready until the offline
    // login completes.
    connect->continueOffline(&log);
    EXPECT_FALSE(social()->isReady());
    ASSERT_TRUE(runFramesUntil([this] { return log.steps.size() == 2; }));
    EXPECT_EQ(log.steps.back(), TWLLoadingDataConnect::kResultFailed);
    EXPECT_EQ(social()->getMe()->getLoginType(), VRKSocialLoginData::kLoginTypeOffline);
}

TEST_F(LoadingDataConnectTest, AFriendRefreshThatSendsNothingCountsAsAnsweredAtOnce) {
    // A friend list already awaited: the refresh sends nothing.
    social()->setFriendRequestPending(true);
    start(true);
    ASSERT_TRUE(runUntilResult());
    EXPECT_EQ(log.steps.back(), TWLLoadingDataConnect::kResultDone);
    // Zero pending: the refresh that sent nothing was counted off at once instead of being waited
    // for.
    EXPECT_EQ(connect->getPendingRequests(), 0);
    // The user list holds just the player.
    EXPECT_EQ(social()->getUserList()->count(), 1) << "no friends were fetched";
}

TEST_F(LoadingDataConnectTest, AFailedServerDataAnswerReportsFailureAndIsNeverCounted) {
    // The stuff list stays out; the test gives the connect a refusal for it,
    // as the offline server would answer.
    scriptWellFormed({{"/shop/stuffList.vq", R"({"delay": 1, "data": {"stuffList": []}})"}});
    start(true);
    // Wait until the stuff list is the sole request still pending.
    ASSERT_TRUE(runFramesUntil([this] { return connect->getPendingRequests() == 1; }));
    EXPECT_EQ(log.steps, (Steps{TWLLoadingDataConnect::kStepServerData}));
    TWLHttpRequest refused;
    refused.setRequest("shop/stuffList.vq", engine::GEDictionary::create());
    // A 500 response code makes the answer a refusal.
    refused.setResponseCode(500);
    EXPECT_TRUE(connect->onHttpResponse(&refused));
    EXPECT_EQ(log.steps, (Steps{TWLLoadingDataConnect::kStepServerData, TWLLoadingDataConnect::kResultFailed}));
    // Still one pending: the failure is reported and the manager is ready, yet the refused request
    // is not counted off.
    EXPECT_EQ(connect->getPendingRequests(), 1);
    EXPECT_TRUE(social()->isReady());
}

TEST_F(LoadingDataConnectTest, AServerDataRequestRefusedByTheServerEndsInTheConnectionFailPopup) {
    // The cash item list is answered with code 500.
    scriptWellFormed({{"/shop/cashItemList.vq", R"({"code": 500})"}});
    start(true);
    // Wait for the connection-fail popup, then run more frames to catch any late report.
    ASSERT_TRUE(runFramesUntil([] { return popupsShown() == 1; }));
    runFramesFor(std::chrono::milliseconds(200));
    // Every pending request went with the failure; the connect hears nothing more.
    EXPECT_EQ(log.steps, (Steps{TWLLoadingDataConnect::kStepServerData}));
    // The request manager's queue emptied along with the failure.
    EXPECT_EQ(manager()->getPendingCount(), 0u);
}

TEST_F(LoadingDataConnectTest, AConnectDestroyedWhileWaitingHearsNothingAndLeavesTheManagerReady) {
    // The guest record and, through the second argument, the other answers are delayed, so the
    // record is still in flight when the connect goes.
    scriptWellFormed({{kGuestRecord, R"({"delay": 0.2, "data": {"memberSeq": "1", "lv": "1", "coin": "0", "gem": "0",
        "lifeCount": "5"}})"}},
                     R"({"delay": 0.2})");
    start(true);
    // Once the guest record request has reached the peer, destroying the connect happens
    // mid-request.
    ASSERT_TRUE(runFramesUntil([this] { return peer->countRequests(kGuestRecord) == 1; }));
    ASSERT_FALSE(social()->isReady());
    connect.reset();
    // Destroying the connect alone makes the manager ready again.
    EXPECT_TRUE(social()->isReady());
    // Long enough for the delayed record and whatever follows it, so any late report would land in
    // the log.
    runFramesFor(std::chrono::milliseconds(400));
    EXPECT_TRUE(log.steps.empty());
    ASSERT_NE(social()->getMe(), nullptr);
    EXPECT_TRUE(social()->getMe()->isRecordLoaded()) << "the player's own listener still read its record";
}

}  // namespace
