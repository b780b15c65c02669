/*
 * Tests the other edition's start-up connect against a scripted test peer, with the test standing
 * in for the messenger platform. SetUp resets the defaults, picks the edition and scripts a
 * well-formed peer; start() then hands a fresh login data to a new connect that reports each step
 * to a StepLog. Each test answers the platform callbacks on the login data it kept, runs frames
 * until a given step is the latest one logged, and checks the step sequence, the social manager's
 * state and the requests the peer saw. TearDown destroys the connect before it forgets the account
 * and singleton state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/game/net/GameServerFixture.h"
#include "game/account/TWLDummyFriendsManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKMessengerLoginData.h"
#include "game/foundation/NSUserDefaults.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/net/TWLFileDownloadManager.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/screens/HNLLoadingDataConnect.h"
#include "game/screens/HNLLoadingDataConnectDelegate.h"
#include "tests/support/AccountState.h"
#include "tests/support/GameState.h"

using namespace VRKLibrary;
using Steps = std::vector<int>;

namespace {

// Keeps every step number in the order reported, so tests can compare the whole sequence or just
// its last entry.
class StepLog : public HNLLoadingDataConnectDelegate {
public:
    void onLoadingStep(int number) override { steps.push_back(number); }
    Steps steps;
};

// The other edition's start-up connect against the test peer. The messenger
// platform has no SDK here, so the test answers for it through the login
// data's platform listener, as the platform would.
class HNLLoadingDataConnectTest : public nettest::GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        // Nothing below runs when the base fixture skipped or failed, since there would be no peer
        // to script.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        NSUserDefaults::resetStandardUserDefaults();
        TWLAppConfig::setEdition(TWLAppConfig::kEditionOther);
        registerEmptyScreens();
        scriptWellFormed();
        allFriends = {{"f1", "One", "", ""}, {"f2", "Two", "", ""}, {"f3", "Three", "", ""}};
        // The friends who play are f1 and f3 of the three, which is why the first test expects
        // exactly those two in the friend request and finds f3 at index 1.
        gameFriends = {{"f1", "One", "", ""}, {"f3", "Three", "", ""}};
    }

    void TearDown() override {
        connect.reset();
        testsupport::forgetAccount();
        testsupport::forgetSingletons<TWLMainGamePlayDataManager>();
        GameServerFixture::TearDown();
    }

    VRKMessengerLoginData* start() {
        auto loginData = std::make_unique<VRKMessengerLoginData>();
        loginData->setOwnAccount(true);
        // The raw pointer is taken before the move, because loginData is empty once moved into
        // start().
        VRKMessengerLoginData* messenger = loginData.get();
        connect = std::make_unique<HNLLoadingDataConnect>();
        connect->start(std::move(loginData), &log, -1);
        return messenger;
    }

    bool runUntilStep(int step) {
        // Only the latest entry counts, so an earlier occurrence of the same number does not end
        // the wait; the tests assert on the returned bool.
        return runFramesUntil([this, step] { return !log.steps.empty() && log.steps.back() == step; });
    }

    StepLog log;
    std::unique_ptr<HNLLoadingDataConnect> connect;
    // Its nickname and picture are the values the first test expects on the social manager's own
    // user.
    MessengerUser player{"p1", "Player", "http://pictures.example/p1.png", "h1"};
    MessengerFriendList allFriends;
    MessengerFriendList gameFriends;
};

TEST_F(HNLLoadingDataConnectTest, AMessengerPlayerWithFriendsGoesThroughEveryStepToDone) {
    // Set beforehand so the next check shows that start() does not clear it.
    TWLSocialManager::getInstance()->setReady(true);
    VRKMessengerLoginData* messenger = start();
    EXPECT_TRUE(TWLSocialManager::getInstance()->isReady()) << "this connect leaves the flag alone at its start";
    ASSERT_TRUE(runUntilStep(HNLLoadingDataConnect::kStepUserInfo));
    // The connect stops at kStepUserInfo, logged as 3, until the platform answers.
    EXPECT_EQ(log.steps, (Steps{0, 1, 2, 3}));

    messenger->onUserInfo(&player);
    messenger->onFriends(&allFriends, &gameFriends);
    ASSERT_TRUE(runUntilStep(HNLLoadingDataConnect::kResultDone));
    // After both answers it runs on to kResultDone, logged as 7; no 6 is reported on this path.
    EXPECT_EQ(log.steps, (Steps{0, 1, 2, 3, 4, 5, 7}));
    EXPECT_TRUE(TWLSocialManager::getInstance()->isReady());

    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->getLoginData(), messenger);
    EXPECT_EQ(me->getNickName(), "Player") << "the platform's name, not the record's";
    EXPECT_EQ(me->getPicture(), "http://pictures.example/p1.png");
    EXPECT_EQ(peer->countRequests("/member/initMember.vq"), 1);
    EXPECT_EQ(peer->countRequests("/check/serverTime.vq"), 1);
    EXPECT_EQ(peer->countRequests("/member/myInventoryItem.vq"), 1);
    // This edition asks for neither shop list at the start.
    EXPECT_EQ(peer->countRequests("/shop/stuffList.vq"), 0);
    EXPECT_EQ(peer->countRequests("/shop/cashItemList.vq"), 0);
    // The friends who play travel with the friend request, in their order.
    const std::vector<testsupport::PeerRequest> friendRequests = peer->requestsTo("member/friendInfo.vq");
    // An empty string when no request arrived makes the find below fail and prints nothing
    // misleading.
    const std::string friendParams = friendRequests.empty() ? "" : friendRequests.back().params;
    EXPECT_NE(friendParams.find(R"("friendList":[{"friendId":"f1"},{"friendId":"f3"}])"), std::string::npos)
        << friendParams;
    // The lookup returns a pointer into the game-friend list itself, and null for f2, who is only
    // in the full list.
    EXPECT_EQ(messenger->findFriend("f3"), &gameFriends[1]);
    EXPECT_EQ(messenger->findFriend("f2"), nullptr) << "a friend who does not play";
}

TEST_F(HNLLoadingDataConnectTest, APlayerWithoutFriendsWhoPlayFinishesWithoutAFriendRequest) {
    VRKMessengerLoginData* messenger = start();
    ASSERT_TRUE(runUntilStep(HNLLoadingDataConnect::kStepUserInfo));
    MessengerFriendList none;
    messenger->onUserInfo(&player);
    messenger->onFriends(&allFriends, &none);
    ASSERT_TRUE(runUntilStep(HNLLoadingDataConnect::kResultDone));
    // An empty game-friend list skips the friend request altogether, yet the friends part still
    // counts as done.
    EXPECT_EQ(peer->countRequests("/member/friendInfo.vq"), 0);
    EXPECT_TRUE(connect->isFriendsDone());
}

TEST_F(HNLLoadingDataConnectTest, AMissingUserRecordOrFriendListEndsInFailure) {
    struct Case {
        const char* name;
        bool record;
        bool bothLists;
    };
    // In the first case onFriends is never called; in the second the full list is null while the
    // game list is given.
    for (const Case& c : {Case{"no record", false, true}, Case{"one list", true, false}}) {
        SCOPED_TRACE(c.name);
        // Each pass starts from an empty log and a new connect, and the loop resets the connect at
        // the end of the pass.
        log.steps.clear();
        VRKMessengerLoginData* messenger = start();
        ASSERT_TRUE(runUntilStep(HNLLoadingDataConnect::kStepUserInfo));
        messenger->onUserInfo(c.record ? &player : nullptr);
        if (c.record) {
            messenger->onFriends(c.bothLists ? &allFriends : nullptr, &gameFriends);
        }
        // Checked without running frames, so the failure is reported within the platform callbacks
        // themselves.
        EXPECT_EQ(log.steps.back(), HNLLoadingDataConnect::kResultFailed);
        EXPECT_EQ(messenger->getNickname(), c.record ? "Player" : VRKMessengerLoginData::kWrongDataNickname);
        EXPECT_EQ(messenger->getGameFriends(), nullptr) << "one list alone keeps the old ones";
        EXPECT_EQ(TWLSocialManager::getInstance()->getMe(), nullptr);
        EXPECT_TRUE(TWLSocialManager::getInstance()->isReady());
        connect.reset();
    }
    // Across both cases the record request is never sent.
    EXPECT_EQ(peer->countRequests("/member/initMember.vq"), 0);
}

TEST_F(HNLLoadingDataConnectTest, ARefusedRecordGoesToTheConnectionFailPopupInsteadOfTheConnect) {
    // The peer answers the record request with a 500.
    peer->setScript(R"({"routes": {"/member/initMember.vq": {"code": 500}}})");
    VRKMessengerLoginData* messenger = start();
    ASSERT_TRUE(runUntilStep(HNLLoadingDataConnect::kStepUserInfo));
    messenger->onUserInfo(&player);
    messenger->onFriends(&allFriends, &gameFriends);
    // A refused request goes to the request framework's failure policy.
    ASSERT_TRUE(runFramesUntil([] { return popupsShown() == 1; }));
    // The connect neither finishes nor fails; it stays at kStepRecord while the popup is up.
    EXPECT_EQ(log.steps.back(), HNLLoadingDataConnect::kStepRecord);
}

TEST_F(HNLLoadingDataConnectTest, TheLogoutAndLoginAnswersOfThePlatformReachTheListener) {
    struct Listener : VRKSocialLoginDelegate {
        void onSocialLogin(int result) override { heard.push_back("login " + std::to_string(result)); }
        void onSocialLogout(int result) override { heard.push_back("logout " + std::to_string(result)); }
        std::vector<std::string> heard;
    } listener;
    // Exercises the login data on its own, without a connect.
    VRKMessengerLoginData messenger;
    messenger.setListener(&listener);
    messenger.onUserInfo(&player);
    messenger.onFriends(&allFriends, &gameFriends);
    messenger.onLogoutResult(0);
    EXPECT_EQ(messenger.getUserRecord(), &player) << "a failed logout keeps the records";
    EXPECT_EQ(messenger.getGameFriends(), &gameFriends);
    // Only a successful logout clears the user record and both friend lists.
    messenger.onLogoutResult(VRKMessengerDelegate::kResultSuccess);
    EXPECT_EQ(messenger.getUserRecord(), nullptr);
    EXPECT_EQ(messenger.getAllFriends(), nullptr);
    EXPECT_EQ(messenger.getGameFriends(), nullptr);
    messenger.onLoginResult(VRKMessengerDelegate::kResultSuccess);
    messenger.onLoginResult(0);
    // The platform's result is translated for the listener: a platform 0 arrives as 1 and
    // kResultSuccess arrives as 0, for logout and login alike.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"logout 1", "logout 0", "login 0", "login 1"}));
    // The social id still reads p1 after the records were cleared by the logout.
    EXPECT_EQ(messenger.getSocialId(), "p1");
    EXPECT_EQ(messenger.getLoginType(), VRKSocialLoginData::kLoginTypeMessenger);

    // No platform user can be logged in here: a login waits for an answer that never comes.
    messenger.login();
    // The count stays at four, so login() produced no answer.
    EXPECT_EQ(listener.heard.size(), 4u);
}

}  // namespace
