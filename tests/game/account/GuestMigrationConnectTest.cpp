#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/game/account/SocialPostsFixture.h"
#include "engine/platform/GEUserDefault.h"
#include "game/account/LocalUserRecord.h"
#include "game/account/TWLGuestMigrationDataConnect.h"
#include "game/account/TWLGuestMigrationDataConnectDelegate.h"
#include "game/account/VRKGuestLoginData.h"

using namespace VRKLibrary;

namespace {

class RecordingMigrationDelegate : public TWLGuestMigrationDataConnectDelegate {
public:
    // Records every state in the order the connect reports it.
    void onMigrationState(int state) override { states.push_back(state); }
    std::vector<int> states;
};

// A game account already tied to the social-network user, as the migration check returns it:
// member 777 with its own name, level, wallet and scores.
constexpr char kServerAccount[] =
    R"({"data": {"memberSeq": "777", "nickName": "FbMe", "lv": "9", "coin": "1234567", "gem": "12",
                 "allTimeHighScore": "5000", "currentScore": "4000"}})";

// A guest's move to the social network against the social-network stand-in
// and the game-server peer.
class GuestMigrationConnectTest : public accounttest::SocialPostsFixture {
protected:
    // Drops the connect before the fixture's own teardown runs.
    void TearDown() override {
        connect.reset();
        SocialPostsFixture::TearDown();
    }

    // The guest (member 900) with its wallet.
    static TWLSocialUser* placeGuest(int exp, int coins, int gems) {
        auto loginData = std::make_unique<VRKGuestLoginData>();
        loginData->setOwnAccount(true);
        auto* me = new TWLSocialUser();
        me->setLoginData(std::move(loginData));
        me->readRecord(record({{"memberSeq", "900"}, {"nickName", "Guest"}, {"lv", "3"},
                               {"exp", std::to_string(exp)}, {"coin", std::to_string(coins)},
                               {"gem", std::to_string(gems)}, {"allTimeHighScore", "800"}}));
        // Puts the guest into the social manager's user list, where the migration looks for the
        // current player.
        social()->getUserList()->insertSorted(me);
        return me;
    }
    void scriptServer(const std::string& checkAnswer) const {
        // Each test answers the check with its own body and answers the move with empty data.
        peer->setScript(R"({"routes": {"/member/migrationCheck.vq": )" + checkAnswer +
                        R"(, "/member/migrationToFacebook.vq": {"data": {}}}})");
    }
    // Runs the migration until it stops at a state the player must answer or at its end.
    void runMigration() {
        connect = std::make_unique<TWLGuestMigrationDataConnect>();
        connect->start(&log);
        deliver();
        // Waits for a stopping state. With no state yet, the last one counts as 0, which is not a
        // stopping state.
        runFramesUntil([this] {
            const int last = log.states.empty() ? 0 : log.states.back();
            return last == 3 || last == 5 || last == 6;
        });
    }
    std::string moved(const char* name) const {
        const auto sent = peer->requestsTo("member/migrationToFacebook.vq");
        // With exactly one move request, returns that request's parameter. Otherwise it returns
        // the count in angle brackets, so an expected value fails and shows how many moves were
        // sent.
        return sent.size() == 1 ? param(sent[0], name) : "<" + std::to_string(sent.size()) + " moves>";
    }

    RecordingMigrationDelegate log;
    std::unique_ptr<TWLGuestMigrationDataConnect> connect;
};

TEST_F(GuestMigrationConnectTest, AnUntouchedGuestTakesTheExistingAccountWithoutAsking) {
    scriptServer(kServerAccount);
    placeGuest(0, 20000, 30);
    runMigration();
    // An untouched guest (experience 0, 20000 coins, 30 gems) skips state 3. The server account
    // 777 is taken, guest 900 is disabled, and the device record switches to FbMe's profile.
    EXPECT_EQ(log.states, (std::vector<int>{1, 2, 4, 5}));
    const auto check = peer->requestsTo("member/migrationCheck.vq");
    ASSERT_EQ(check.size(), 1u);
    EXPECT_EQ(param(check[0], "socialUid"), SocialNetworkData::kDefaultUserId);
    EXPECT_EQ(param(check[0], "socialType"), "F");
    EXPECT_EQ(moved("memberSeq"), "777");
    EXPECT_EQ(moved("disableMemberSeq"), "900") << "the guest is retired";
    EXPECT_EQ(moved("fbUid"), SocialNetworkData::kDefaultUserId);
    EXPECT_EQ(getLocalUserValue(kMyUserKey, "nickName"), "FbMe");
    EXPECT_EQ(getLocalUserValue(kMyUserKey, "lv"), "9");
    EXPECT_EQ(getLocalUserValue(kMyUserKey, "allTimeHighScore"), "5000");
    EXPECT_TRUE(engine::GEUserDefault::sharedUserDefault()->getBoolForKey(kAlreadyLoginUserKey, false));
}

TEST_F(GuestMigrationConnectTest, AGuestWithProgressChoosesAndKeepsItsOwnProgress) {
    struct Case {
        int exp;
        int coins;
        int gems;
    };
    // One step past the untouched wallet in any single measure (one experience point, one coin or
    // one gem) is enough for the connect to stop at state 3 and ask.
    for (const Case& c : {Case{0, 20001, 30}, Case{1, 20000, 30}, Case{0, 20000, 31}}) {
        SCOPED_TRACE(c.coins);
        scriptServer(kServerAccount);
        placeGuest(c.exp, c.coins, c.gems);
        runMigration();
        ASSERT_EQ(log.states, (std::vector<int>{1, 2, 3}));
        EXPECT_TRUE(peer->requestsTo("member/migrationToFacebook.vq").empty()) << "nothing moves before the choice";
        ASSERT_NE(connect->getServerUser(), nullptr);
        // The server's account is held for the choice, with the coins from the check answer.
        EXPECT_EQ(connect->getServerUser()->getCoins(), 1234567);
        TWLSocialManager::purgeInstance();
        social()->setLocalMode(false);
        log.states.clear();
        connect.reset();
        testsupport::forgetSocialNetwork();
    }
    // The last guest keeps its progress under the social-network account.
    scriptServer(kServerAccount);
    placeGuest(0, 20001, 30);
    runMigration();
    // The player chooses the guest's own progress: guest 900 becomes the member, the server's 777
    // is disabled, and the device keeps the guest's name and score.
    connect->useServerAccount = false;
    connect->requestMigration();
    ASSERT_TRUE(runFramesUntil([this] { return log.states.back() == 5; }));
    EXPECT_EQ(log.states, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(moved("memberSeq"), "900");
    EXPECT_EQ(moved("disableMemberSeq"), "777");
    EXPECT_EQ(getLocalUserValue(kMyUserKey, "nickName"), "Guest");
    EXPECT_EQ(getLocalUserValue(kMyUserKey, "allTimeHighScore"), "800");
}

TEST_F(GuestMigrationConnectTest, ASocialNetworkAccountWithoutAGameAccountBecomesTheGuests) {
    scriptServer(R"({"data": {}})");
    placeGuest(5, 100, 2);
    runMigration();
    EXPECT_EQ(log.states, (std::vector<int>{1, 2, 4, 5}));
    // With empty check data there is no server user. The guest's account moves with
    // disableMemberSeq "0", and the player is not asked.
    EXPECT_EQ(connect->getServerUser(), nullptr);
    EXPECT_EQ(moved("memberSeq"), "900");
    EXPECT_EQ(moved("disableMemberSeq"), "0");
    EXPECT_EQ(getLocalUserValue(kMyUserKey, "nickName"), "Guest");
}

TEST_F(GuestMigrationConnectTest, AFailedLoginOrAPlayerWhoIsNoGuestStopsWithoutAskingTheServer) {
    scriptServer(kServerAccount);
    placeGuest(0, 20000, 30);
    network()->script(Traffic::Login, Answer::Fail);
    runMigration();
    // A failed social-network login ends at 6 right after 1.
    EXPECT_EQ(log.states, (std::vector<int>{1, 6}));

    TWLSocialManager::purgeInstance();
    log.states.clear();
    // After the purge no guest is in the user list, so the connect also ends at 6.
    runMigration();
    EXPECT_EQ(log.states, (std::vector<int>{1, 6})) << "no player";
    runFramesFor(std::chrono::milliseconds(100));
    // Runs frames a while longer so that a late check request would have been sent; none was.
    EXPECT_TRUE(peer->requestsTo("member/migrationCheck.vq").empty());
}

TEST_F(GuestMigrationConnectTest, KeepingTheServerAccountNeedsOne) {
    scriptServer(R"({"data": {}})");
    placeGuest(5, 100, 2);
    connect = std::make_unique<TWLGuestMigrationDataConnect>();
    connect->start(&log);
    deliver();
    // Asks to keep a server account where the check returned none; the connect reports only 6.
    connect->useServerAccount = true;
    log.states.clear();
    connect->requestMigration();
    EXPECT_EQ(log.states, (std::vector<int>{6}));
}

TEST_F(GuestMigrationConnectTest, AConnectWhoseScreenWentSendsNothingMore) {
    scriptServer(kServerAccount);
    placeGuest(0, 20001, 30);
    connect = std::make_unique<TWLGuestMigrationDataConnect>();
    connect->start(&log);
    // Detaching before any answer is delivered leaves the log at the first state, and no check
    // request goes out.
    connect->detachDelegate();
    deliver();
    runFramesFor(std::chrono::milliseconds(150));
    EXPECT_EQ(log.states, (std::vector<int>{1}));
    EXPECT_TRUE(peer->requestsTo("member/migrationCheck.vq").empty());
}

}  // namespace
