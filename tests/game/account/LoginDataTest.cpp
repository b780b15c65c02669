/*
 * Checks the login-data kinds against a local, scripted social network. The device's own kinds
 * take their social id from the user name and report nothing, while the social-network kind drives
 * a connector through the login dialog, the user-data query and a report to its listener. The
 * fixture builds the player's social login data wired to a RecordingLoginListener, whose heard
 * lines record each report: "login 0" after a successful login, "login 1" after a cancelled or
 * failed one, and "login 2" for the refused code. Most tests call login, then deliver so the
 * network answers, then read the listener and the login data.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/account/SocialNetworkFixture.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "game/account/FacebookConnectFacade.h"
#include "game/account/VRKCoveredDummyLoginData.h"
#include "game/account/VRKDummyLoginData.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/account/VRKGuestLoginData.h"
#include "game/account/VRKOfflineLoginData.h"
#include "game/account/VRKOfflineTestLoginData.h"
#include "game/account/VRKSocialLoginDataContainer.h"

using namespace VRKLibrary;
using accounttest::RecordingLoginListener;
using Traffic = LocalSocialNetwork::Traffic;
using Answer = LocalSocialNetwork::Answer;
using Lines = std::vector<std::string>;

namespace {

class LoginDataTest : public accounttest::SocialNetworkFixture {
protected:
    // The player's social-network login data, listened to by `listener`.
    std::unique_ptr<VRKFacebookLoginData> playersLoginData() {
        auto loginData = std::make_unique<VRKFacebookLoginData>();
        loginData->setOwnAccount(true);
        loginData->setListener(&listener);
        return loginData;
    }

    // Sets the id and name the local network hands out in its next user-data answer, so a test
    // must call it before the login it checks.
    void useIdentity(const std::string& id, const std::string& name) {
        SocialNetworkData data;
        data.userId = id;
        data.userName = name;
        network()->setData(data);
    }

    // Shared by every test in the case, so tests that loop clear heard before each round.
    RecordingLoginListener listener;
};

TEST_F(LoginDataTest, TheDevicesOwnKindsTakeTheUserNameAsSocialIdAndTellNobody) {
    // A factory rather than an object, so each round starts from a freshly built login data,
    // paired with the getLoginType value it must report.
    struct Kind {
        std::function<std::unique_ptr<VRKPlainLoginData>()> make;
        int type;
    };
    const std::vector<Kind> kinds = {
        {[] { return std::make_unique<VRKOfflineTestLoginData>(); }, 1},
        {[] { return std::make_unique<VRKOfflineLoginData>(); }, 2},
        {[] { return std::make_unique<VRKDummyLoginData>(); }, 3},
        {[] { return std::make_unique<VRKCoveredDummyLoginData>(); }, 4},
        {[] { return std::make_unique<VRKGuestLoginData>(); }, 5},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.type);
        std::unique_ptr<VRKPlainLoginData> loginData = kind.make();
        EXPECT_EQ(loginData->getLoginType(), kind.type);
        // Before anything is set, a freshly built kind is not the player's own account and has no
        // listener.
        EXPECT_FALSE(loginData->isOwnAccount());
        EXPECT_EQ(loginData->getListener(), nullptr);
        loginData->setListener(&listener);
        // Login with no user name yet: the social id is copied from the empty name.
        loginData->login();
        EXPECT_EQ(loginData->getSocialId(), "") << "an empty user name gives an empty social id";
        loginData->setUserName("A1B2-vendor");
        loginData->login();
        EXPECT_EQ(loginData->getSocialId(), "A1B2-vendor");
        loginData->setUserName(nullptr);
        EXPECT_EQ(loginData->getUserName(), "");
        // The social id is taken at login only, so clearing the name and logging out leave
        // "A1B2-vendor" in place.
        loginData->logout();
        EXPECT_EQ(loginData->getSocialId(), "A1B2-vendor");
    }
    // A listener was attached to all five kinds and logged in twice each, yet it heard nothing.
    EXPECT_TRUE(listener.heard.empty());
    // A covered dummy is a dummy of its own type.
    std::unique_ptr<VRKDummyLoginData> covered = std::make_unique<VRKCoveredDummyLoginData>();
    // Held through a VRKDummyLoginData pointer, the object still reports the covered-dummy type.
    EXPECT_EQ(covered->getLoginType(), VRKSocialLoginData::kLoginTypeCoveredDummy);
}

TEST_F(LoginDataTest, AClosedSessionLogsInThenAsksForTheDataThenReportsTheLogin) {
    useIdentity("100000000000077", "Ann Lee");
    std::unique_ptr<VRKFacebookLoginData> loginData = playersLoginData();
    loginData->login();
    // The delegate is set by login itself, before any answer is delivered.
    EXPECT_EQ(connector()->delegate(), loginData.get());
    // One delivery runs the whole chain: the dialog's answer leads to the "me GET" query, whose
    // answer fills the texts and reports the login.
    deliver();
    EXPECT_EQ(callsOf(Traffic::Login), Lines{"login dialog"});
    EXPECT_EQ(callsOf(Traffic::UserQuery), Lines{"me GET"}) << "code 1 asks for the player's data";
    EXPECT_EQ(listener.heard, Lines{"login 0"});
    // The network's name fills both the user name and the social user name, and its id fills both
    // ids.
    EXPECT_EQ(loginData->getUserName(), "Ann Lee");
    EXPECT_EQ(loginData->getSocialUserName(), "Ann Lee");
    EXPECT_EQ(loginData->getSocialId(), "100000000000077");
    EXPECT_EQ(loginData->getSocialUserId(), "100000000000077");
    EXPECT_EQ(loginData->getAccessToken(), facebookConnectAccessToken());
    EXPECT_FALSE(loginData->getAccessToken().empty());
    EXPECT_TRUE(VRKFacebookLoginData::isSessionOpen());
}

TEST_F(LoginDataTest, ARefusedOrFailedLoginIsReportedAsFailedAndKeepsTheTexts) {
    for (Answer answer : {Answer::Cancel, Answer::Fail}) {
        listener.heard.clear();
        std::unique_ptr<VRKFacebookLoginData> loginData = playersLoginData();
        loginData->setUserName("before");
        network()->script(Traffic::Login, answer);
        loginData->login();
        deliver();
        EXPECT_EQ(listener.heard, Lines{"login 1"});
        // A failed login leaves the user name untouched, sets no social id and sends no user
        // query.
        EXPECT_EQ(loginData->getUserName(), "before");
        EXPECT_EQ(loginData->getSocialId(), "");
        EXPECT_TRUE(callsOf(Traffic::UserQuery).empty());
        restart();
    }
    // The player's data could not be read after an open login: failed too.
    listener.heard.clear();
    std::unique_ptr<VRKFacebookLoginData> loginData = playersLoginData();
    // The login dialog succeeds here with its default answer, and only the data query fails.
    network()->script(Traffic::UserQuery, Answer::Fail);
    loginData->login();
    deliver();
    EXPECT_EQ(listener.heard, Lines{"login 1"});
}

TEST_F(LoginDataTest, AnOpenSessionAsksForTheDataAtOnceWithoutTheLoginDialog) {
    logIn();
    // Forgets the calls logIn made, so only this login's calls are counted.
    network()->clearCalls();
    std::unique_ptr<VRKFacebookLoginData> loginData = playersLoginData();
    loginData->login();
    // With a session already open, the query goes out inside login, before any delivery.
    EXPECT_EQ(callsOf(Traffic::UserQuery), Lines{"me GET"});
    deliver();
    EXPECT_TRUE(callsOf(Traffic::Login).empty());
    EXPECT_EQ(listener.heard, Lines{"login 0"});
}

TEST_F(LoginDataTest, AReturningPlayersLoginNeedsNoDialog) {
    useIdentity("555", "Bo");
    logIn();
    // The session opened before restart still spares the dialog, and the id "555" comes back from
    // the user query.
    restart();
    std::unique_ptr<VRKFacebookLoginData> loginData = playersLoginData();
    loginData->login();
    deliver();
    EXPECT_TRUE(callsOf(Traffic::Login).empty());
    EXPECT_EQ(listener.heard, Lines{"login 0"});
    EXPECT_EQ(loginData->getSocialId(), "555");
}

TEST_F(LoginDataTest, LogoutAndLoginsWithoutASessionLeaveTheLoginDataAlone) {
    std::unique_ptr<VRKFacebookLoginData> loginData = playersLoginData();
    loginData->setUserName("kept");
    // Neither code reports anything while no login is under way, and the user name stays as set.
    loginData->onSessionStateChanged(0);
    loginData->onSessionStateChanged(-1);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(loginData->getUserName(), "kept");
    // A refusal told apart by a connector reaches the listener as refused.
    loginData->onSessionStateChanged(VRKFacebookLoginData::kCodeRefused);
    EXPECT_EQ(listener.heard, Lines{"login 2"});

    logIn();
    loginData->login();
    deliver();
    // Logout closes the shared session but reports nothing, so heard holds only the refusal and
    // the later success.
    loginData->logout();
    EXPECT_FALSE(VRKFacebookLoginData::isSessionOpen());
    EXPECT_EQ(listener.heard, (Lines{"login 2", "login 0"}));
}

TEST_F(LoginDataTest, AFriendsLoginDataTakesTheMemberSocialIdWhenItIsAText) {
    VRKFacebookLoginData friendLogin;
    friendLogin.setSocialUserId("old");
    engine::GEDictionary* info = engine::GEDictionary::create();
    // An empty info, a dictionary under "memberFbUid" and a null info all keep "old"; only a
    // string value replaces it.
    friendLogin.applyMemberInfo(info);
    EXPECT_EQ(friendLogin.getSocialId(), "old");
    info->setObject(engine::GEDictionary::create(), "memberFbUid");
    friendLogin.applyMemberInfo(info);
    EXPECT_EQ(friendLogin.getSocialId(), "old");
    info->setObject(engine::GEString::create("4711"), "memberFbUid");
    friendLogin.applyMemberInfo(info);
    EXPECT_EQ(friendLogin.getSocialId(), "4711");
    friendLogin.applyMemberInfo(nullptr);
    EXPECT_EQ(friendLogin.getSocialId(), "4711");
    // Without a listener nothing is told, but the data is still taken.
    logIn();
    // The friend's login data is made the delegate by hand, so the user-data answer lands in it
    // although it has no listener.
    facebookConnectSetDelegate(&friendLogin);
    facebookConnectRequestUserData();
    deliver();
    EXPECT_EQ(friendLogin.getSocialUserId(), network()->data().userId);
}

TEST_F(LoginDataTest, ThePlayersLoginDataGoingAwayLeavesTheConnectorWithoutAListener) {
    {
        std::unique_ptr<VRKFacebookLoginData> loginData = playersLoginData();
        loginData->login();
        EXPECT_EQ(connector()->delegate(), loginData.get());
    }
    // Destroying the login data that was the delegate leaves the connector with none.
    EXPECT_EQ(connector()->delegate(), nullptr);
    // The login it started still ends, told to nobody.
    deliver();
    EXPECT_TRUE(listener.heard.empty());
    // The login answer delivered after that still opens the session.
    EXPECT_TRUE(facebookConnectIsSessionOpen());
}

// A login data that says when it goes.
class CountedLoginData : public VRKOfflineLoginData {
public:
    // Each destruction adds one to the caller's counter, so the counter must outlive the object.
    explicit CountedLoginData(int* gone) : m_gone(gone) {}
    ~CountedLoginData() override { ++*m_gone; }

private:
    int* m_gone;
};

TEST_F(LoginDataTest, AContainerOwnsItsLoginData) {
    int gone = 0;
    {
        VRKSocialLoginDataContainer container;
        container.pushBack(std::make_unique<CountedLoginData>(&gone));
        container.pushBack(std::make_unique<CountedLoginData>(&gone));
        EXPECT_EQ(container.size(), 2u);
        // The counted data is an offline login data, whose type is 2 in the kinds table above.
        EXPECT_EQ(container.at(0)->getLoginType(), 2);
        // Index 2 is one past the end of a two-entry container and gives null.
        EXPECT_EQ(container.at(2), nullptr);
        container.clear();
        // clear deletes both entries at once.
        EXPECT_EQ(gone, 2);
        EXPECT_EQ(container.size(), 0u);
        container.pushBack(std::make_unique<CountedLoginData>(&gone));
    }
    // The third entry, pushed after clear, is deleted when the container goes out of scope.
    EXPECT_EQ(gone, 3);
}

}  // namespace
