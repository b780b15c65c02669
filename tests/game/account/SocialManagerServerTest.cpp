/*
 * Runs the social manager against a scripted game-server peer and the local social network. It
 * covers logging the player in and loading the record, refreshing friends, asking for friend ids,
 * syncing friends and reporting a finished run. Each test gives the peer a script mapping routes
 * to answers, drives the login data and the manager, then pumps frames with runFramesUntil until
 * the asynchronous answer has landed. Afterwards it reads the requests the peer received through
 * param. SetUp and TearDown reset the stored user defaults, the device, the play data and the
 * account, so one case's stored member number or pending requests never reach the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/account/SocialNetworkFixture.h"
#include "tests/game/foundation/ScriptedDevicePlatform.h"
#include "tests/game/net/GameServerFixture.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "game/account/FacebookConnectFacade.h"
#include "game/account/TWLDummyFriendsManager.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/account/VRKGuestLoginData.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/PlatformUserDefaults.h"
#include "game/foundation/VRKDebugConfig.h"
#include "game/foundation/VRKDeviceInfoManager.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "tests/support/AccountState.h"
#include "tests/support/GameState.h"

using namespace VRKLibrary;
using Lines = std::vector<std::string>;
using Traffic = LocalSocialNetwork::Traffic;

namespace {

// The social manager against the game-server peer, with the player's part
// of the common parameters taken from the social manager.
class SocialManagerServerTest : public nettest::GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        // The base fixture may skip the case or fail to bring up the peer; nothing below is worth
        // setting up then.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Wipes the stored member number, so the first user-info request of a case sends memberSeq
        // "0".
        NSUserDefaults::resetStandardUserDefaults();
                // A system before version 7: the device id is not the vendor id.
        device.version = "6.1";
        // Drops the device info built by an earlier case, so the device version set here decides
        // the device id the requests send.
        testsupport::forgetSingletons<VRKDeviceInfoManager>();
    }

    void TearDown() override {
        // The play data keeps the final score and its pending after-play request between cases
        // unless it is forgotten here.
        testsupport::forgetSingletons<TWLMainGamePlayDataManager>();
        // The users leave the listener lists of what is still pending.
        testsupport::forgetAccount();
        GameServerFixture::TearDown();
    }

    static TWLSocialManager* social() { return TWLSocialManager::getInstance(); }

    // Lists the users in the manager's order as "nickName:score", which is the ranking order.
    static Lines ranking() {
        Lines names;
        for (TWLSocialUser* user : *social()->getUserList()) {
            names.push_back(user->getNickName() + ":" + std::to_string(user->getCurrentScore()));
        }
        return names;
    }

    // Logs the player in through the social network and makes the player's
    // user, whose record comes from the peer's script.
    TWLSocialUser* logInSocialPlayer() {
        accounttest::RecordingLoginListener listener;
        auto loginData = std::make_unique<VRKFacebookLoginData>();
        loginData->setOwnAccount(true);
        loginData->setListener(&listener);
        loginData->login();
        // Frames are pumped until the network has answered everything, covering both the login
        // dialog and the user-data query it leads to.
        while (LocalSocialNetwork::getInstance()->waitingAnswerCount() > 0) {
            runFrame();
        }
        EXPECT_EQ(listener.heard, Lines{"login 0"});
        // The listener is a local of this method while the login data moves into the manager and
        // lives on, so it is detached first.
        loginData->setListener(nullptr);
        // Local mode is turned off so that createMe asks the peer for the player's record.
        social()->setLocalMode(false);
        social()->createMe(std::move(loginData), nullptr);
        EXPECT_TRUE(runFramesUntil([] { return social()->getMe()->isRecordLoaded(); }));
        return social()->getMe();
    }

    gametest::ScriptedDevicePlatform device;
};

// The record, the guest record, three friends and one friend-id entry. Bob carries platform "F"
// and a social id, Cid carries platform "D", and Dee carries neither; Dee's social id arrives only
// through the friend-id route.
constexpr char kRecordScript[] = R"({"routes": {
  "/member/defaultUserInfo.vq": {"data": {"memberSeq": 321, "nickName": "Ann", "lv": "4", "currentScore": 700,
                                          "coin": 0, "gem": 0, "lifeCount": 5,
                                          "receiveFriendPassedNotification": "1"}},
  "/member/guestDefaultUserInfo.vq": {"data": {"memberSeq": 654, "nickName": "Guest", "lv": 2, "coin": 0, "gem": 0,
                                               "lifeCount": 0}},
  "/member/friendList.vq": {"data": {"friendList": [
      {"memberSeq": 7, "nickName": "Bob", "currentScore": 1000, "platformType": "F", "socialId": "fb-bob"},
      {"memberSeq": 8, "nickName": "Cid", "currentScore": 500, "platformType": "D", "socialId": "d-8"},
      {"memberSeq": 9, "nickName": "Dee", "currentScore": 700}]}},
  "/member/myFacebookFriendIds.vq": {"data": {"ids": [{"memberSeq": "9", "memberFbUid": "fb-dee"}]}}
}})";

TEST_F(SocialManagerServerTest, ASocialPlayersRecordAndFriendsComeFromTheServer) {
    peer->setScript(kRecordScript);
    TWLSocialUser* me = logInSocialPlayer();
    const auto userInfo = peer->requestsTo("member/defaultUserInfo.vq");
    ASSERT_EQ(userInfo.size(), 1u);
    // The first user-info request carries the social session's token and user id, the
    // component-hash device id and no stored member number.
    EXPECT_EQ(param(userInfo[0], "accessToken"), facebookConnectAccessToken());
    EXPECT_EQ(param(userInfo[0], "fbUid"), LocalSocialNetwork::getInstance()->data().userId);
    EXPECT_EQ(param(userInfo[0], "deviceId"), "component-hash");
    EXPECT_EQ(param(userInfo[0], "memberSeq"), "0") << "no number stored yet, no player yet";
    EXPECT_EQ(me->getMemberSeq(), 321);
    EXPECT_EQ(me->getNickName(), "Ann");
    // The member number from the answer is stored in the user defaults.
    EXPECT_EQ(userDefaultsGetInt(TWLSocialUser::kUserMemberSeqKey, -1), 321);
    // The record carries receiveFriendPassedNotification "1", and notifications are enabled
    // afterwards.
    EXPECT_TRUE(TWLNotificationManager::getInstance()->areNotificationsEnabled());

    std::vector<nettest::Heard> heardByCaller;
    nettest::RecordingListener caller("caller", &heardByCaller);
    int usersWhenCallerHeard = -1;
    // Counts the users at the moment the caller hears the answer, to check the order of reading
    // and telling.
    caller.onAnswer = [&](VRKHttpRequest*) { usersWhenCallerHeard = social()->getUserList()->count(); };
    EXPECT_TRUE(social()->refreshFriends(1, listeners({&caller})));
    EXPECT_TRUE(social()->isFriendRequestPending());
    // While the first refresh is awaited, a second one is refused.
    EXPECT_FALSE(social()->refreshFriends(1, nullptr)) << "one friend list at a time";
    ASSERT_TRUE(runFramesUntil([&] { return !heardByCaller.empty(); }));
    EXPECT_EQ(usersWhenCallerHeard, 4) << "the manager reads the answer before the caller hears it";
    EXPECT_FALSE(social()->isFriendRequestPending());
    // Four users: the player and three friends, ordered by score. Ann and Dee tie at 700, and Ann
    // stays ahead because a newcomer goes after users with an equal score.
    EXPECT_EQ(ranking(), (Lines{"Bob:1000", "Ann:700", "Dee:700", "Cid:500"}));
    // Ranks count from zero, so Ann in second place is rank 1.
    EXPECT_EQ(social()->getMyRank(), 1);
    EXPECT_EQ(social()->findUserByMemberSeq(7)->getLoginData()->getSocialId(), "fb-bob");
    // Cid's platform "D" gives a dummy login, while Bob's socialId becomes his login data's social
    // id.
    EXPECT_EQ(social()->findUserByMemberSeq(8)->getLoginType(), VRKSocialLoginData::kLoginTypeDummy);

    const auto friendList = peer->requestsTo("member/friendList.vq");
    ASSERT_EQ(friendList.size(), 1u);
    // The friend-list request sends the player's member number and level and no friend list, for
    // which param reports "<absent>".
    EXPECT_EQ(param(friendList[0], "memberSeq"), "321");
    EXPECT_EQ(param(friendList[0], "currentLv"), "4");
    EXPECT_EQ(param(friendList[0], "friendList"), "<absent>");

    // The next user-info request sends the stored number and the vendor id.
    me->refreshSilently();
    ASSERT_TRUE(runFramesUntil([&] { return me->isRecordLoaded(); }));
    const auto again = peer->requestsTo("member/defaultUserInfo.vq");
    ASSERT_EQ(again.size(), 2u);
    // Once a number is stored, the next user-info request sends it, together with the vendor id as
    // the device id.
    EXPECT_EQ(param(again[1], "memberSeq"), "321");
    EXPECT_EQ(param(again[1], "deviceId"), "VENDOR-UUID");
    // The device name joins the model, the system name and the version 6.1 set in SetUp.
    EXPECT_EQ(param(again[1], "deviceName"), "iPhone-iPhone OS-6.1");
}

TEST_F(SocialManagerServerTest, AFriendListAnswerWithoutAListIsABadAnswerAndTheFriendsStay) {
    peer->setScript(kRecordScript);
    logInSocialPlayer();
    ASSERT_TRUE(social()->refreshFriends(1, nullptr));
    ASSERT_TRUE(runFramesUntil([] { return !social()->isFriendRequestPending(); }));
    const Lines friends = ranking();
    // The friends from the good answer are kept as the baseline that each bad answer must leave
    // intact.
    ASSERT_EQ(friends.size(), 4u);
    // Three malformed data parts: a list that is an object, no list at all, and a bare array.
    for (const char* data : {R"({"friendList": {"nickName": "Eve"}})", "{}", "[1, 2, 3]"}) {
        SCOPED_TRACE(data);
        reactions.failures.clear();
        // Only the friend-list route is scripted, with the case's text spliced in as its data.
        peer->setScript(std::string(R"({"routes": {"/member/friendList.vq": {"data": )") + data + "}}}");
        ASSERT_TRUE(social()->refreshFriends(0, nullptr));
        ASSERT_TRUE(runFramesUntil([this] { return !reactions.failures.empty(); }));
        EXPECT_EQ(reactions.failures[0].path, "member/friendList.vq");
        // The failure is reported for the friend-list path.
        EXPECT_EQ(reactions.failures[0].code, 0) << "no code the game could take for a success";
        // The ranking is exactly the one before the bad answer.
        EXPECT_EQ(ranking(), friends);
        // The connection-fail popup's offline switch forgets the request.
        social()->clearPendingRequests();
    }
}

TEST_F(SocialManagerServerTest, AGuestsFriendsAreNotAskedOfTheServer) {
    peer->setScript(kRecordScript);
    auto loginData = std::make_unique<VRKGuestLoginData>();
    loginData->setOwnAccount(true);
    // The guest's user name stands for the device's vendor id; the guest record comes from the
    // guest route.
    loginData->setUserName("vendor-id");
    loginData->login();
    social()->setLocalMode(false);
    social()->createMe(std::move(loginData), nullptr);
    ASSERT_TRUE(runFramesUntil([] { return social()->getMe()->isRecordLoaded(); }));
    EXPECT_EQ(peer->requestsTo("member/guestDefaultUserInfo.vq").size(), 1u);
    EXPECT_EQ(social()->getMe()->getMemberSeq(), 654);

    engine::GEDictionary* stranger = engine::GEDictionary::create();
    stranger->setObject(engine::GEString::create("Old"), "nickName");
    // A stranger added by hand shows what the guest's refresh does to existing friends.
    social()->addFriend(stranger);
    std::vector<nettest::Heard> heardByCaller;
    nettest::RecordingListener caller("caller", &heardByCaller);
    EXPECT_TRUE(social()->refreshFriends(0, listeners({&caller})));
    ASSERT_TRUE(runFramesUntil([&] { return !heardByCaller.empty(); }));
    // The caller still hears the friend-list request name with code 200, although the peer
    // received no such request.
    EXPECT_EQ(heardByCaller[0].requestName, "member/friendList.vq");
    EXPECT_EQ(heardByCaller[0].code, 200);
    EXPECT_TRUE(peer->requestsTo("member/friendList.vq").empty());
    EXPECT_EQ(ranking(), Lines{"Guest:0"}) << "the friends went; this data home ships no dummy-friend tables";
    EXPECT_FALSE(social()->isFriendRequestPending());
}

TEST_F(SocialManagerServerTest, FriendIdsAreAskedOnceAndGiveFriendsTheirSocialIds) {
    peer->setScript(kRecordScript);
    logInSocialPlayer();
    // Alone in the list: nothing to ask, yet the request counts as made.
    EXPECT_TRUE(social()->requestSocialFriendIdsOnce(nullptr));
    EXPECT_TRUE(social()->isFriendIdsRequestPending());
    // A second call is refused while the first counts as pending; clearPendingRequests lets the
    // real request below go out.
    EXPECT_FALSE(social()->requestSocialFriendIdsOnce(nullptr));
    social()->clearPendingRequests();

    ASSERT_TRUE(social()->refreshFriends(1, nullptr));
    ASSERT_TRUE(runFramesUntil([] { return !social()->isFriendRequestPending(); }));
    TWLSocialUser* dee = social()->findUserByMemberSeq(9);
    ASSERT_NE(dee, nullptr);
    // Dee came without a platform or social id, so she has no login data until the id answer
    // arrives.
    EXPECT_EQ(dee->getLoginData(), nullptr);
    EXPECT_TRUE(social()->requestSocialFriendIdsOnce(nullptr));
    ASSERT_TRUE(runFramesUntil([] { return !social()->isFriendIdsRequestPending(); }));
    const auto ids = peer->requestsTo("member/myFacebookFriendIds.vq");
    ASSERT_EQ(ids.size(), 1u);
    // The id request is made once, with request type "0".
    EXPECT_EQ(param(ids[0], "requestType"), "0");
    ASSERT_NE(dee->getLoginData(), nullptr);
    // The id answer matches Dee by member number "9" and gives her the social id "fb-dee".
    EXPECT_EQ(dee->getLoginData()->getSocialId(), "fb-dee");

    social()->setLocalMode(true);
    EXPECT_FALSE(social()->requestSocialFriendIdsOnce(nullptr)) << "local players have no social ids";
}

TEST_F(SocialManagerServerTest, TheFriendSyncSendsThePlayersSocialAccount) {
    peer->setScript(kRecordScript);
    logInSocialPlayer();
    social()->requestSyncSocialFriends();
    ASSERT_TRUE(runFramesUntil([&] { return !peer->requestsTo("member/syncFacebookFriend.vq").empty(); }));
    const auto sync = peer->requestsTo("member/syncFacebookFriend.vq");
    // The sync sends the player's member number together with the social session's token and user
    // id.
    EXPECT_EQ(param(sync[0], "memberSeq"), "321");
    EXPECT_EQ(param(sync[0], "accessToken"), facebookConnectAccessToken());
    EXPECT_EQ(param(sync[0], "fbUid"), LocalSocialNetwork::getInstance()->data().userId);
    // Frames run until every request the manager started has been answered, so nothing is left
    // pending at TearDown.
    runFramesUntil([&] { return manager()->getPendingCount() == 0; });
    EXPECT_EQ(manager()->getPendingCount(), 0u);
}

TEST_F(SocialManagerServerTest, AfterARunASocialPlayerReportsAndPostsTheScoreAndAGuestOnlyReports) {
    peer->setScript(kRecordScript);
    TWLMainGamePlayDataManager* playData = TWLMainGamePlayDataManager::getInstance();
    playData->setInt(MGPD_FINAL_SCORE, 4321);
    logInSocialPlayer();
    // The user data is fetched and delivered first, and the calls are cleared, so only the run's
    // own network calls are counted.
    facebookConnectRequestUserData();
    LocalSocialNetwork::getInstance()->deliverAnswers();
    LocalSocialNetwork::getInstance()->clearCalls();

    // The run's end sends both at once; the after-play answer comes later.
    playData->reportResult();
    EXPECT_TRUE(playData->isRequestPending());
    // The score post to the social network goes out at once, alongside the after-play request to
    // the peer.
    EXPECT_EQ(LocalSocialNetwork::getInstance()->calls().size(), 1u);
    ASSERT_TRUE(runFramesUntil([&] { return !playData->isRequestPending(); }));
    const auto afterPlay = peer->requestsTo("game/afterPlay.vq");
    ASSERT_EQ(afterPlay.size(), 1u);
    EXPECT_EQ(param(afterPlay[0], "score"), "4321");
    EXPECT_EQ(param(afterPlay[0], "memberSeq"), "321");
    const auto& calls = LocalSocialNetwork::getInstance()->calls();
    ASSERT_EQ(calls.size(), 1u);
    // The score is posted to the player's own "/<userId>/scores" with POST.
    EXPECT_EQ(calls[0].name, "/" + LocalSocialNetwork::getInstance()->data().userId + "/scores");
    EXPECT_EQ(calls[0].method, "POST");
    LocalSocialNetwork::getInstance()->deliverAnswers();
    // Delivering the post stores the score 4321 in the local network's data.
    EXPECT_EQ(LocalSocialNetwork::getInstance()->data().score, 4321);

    // A guest.
    social()->clearUsers();
    LocalSocialNetwork::getInstance()->clearCalls();
    auto guest = std::make_unique<VRKGuestLoginData>();
    guest->setOwnAccount(true);
    // The guest is created without calling login; createMe still loads its record from the peer.
    social()->createMe(std::move(guest), nullptr);
    ASSERT_TRUE(runFramesUntil([] { return social()->getMe()->isRecordLoaded(); }));
    playData->reportResult();
    EXPECT_TRUE(playData->isRequestPending());
    // A guest's run sends the after-play request but makes no social-network call.
    EXPECT_TRUE(LocalSocialNetwork::getInstance()->calls().empty());
    ASSERT_TRUE(runFramesUntil([&] { return !playData->isRequestPending(); }));
    // The count of two includes the earlier social player's after-play request.
    EXPECT_EQ(peer->requestsTo("game/afterPlay.vq").size(), 2u);
    EXPECT_TRUE(LocalSocialNetwork::getInstance()->calls().empty());

    // A developer's test run in local mode: nothing goes out.
    social()->setLocalMode(true);
    // The flag is turned off again straight after the call, so it cannot leak into the next case.
    VRKDebugConfig::getInstance()->useTestScenes = true;
    playData->reportResult();
    VRKDebugConfig::getInstance()->useTestScenes = false;
    EXPECT_FALSE(playData->isRequestPending()) << "no after-play call was made";
}

}  // namespace
