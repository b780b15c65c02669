/*
 * Drives the facebookConnect functions against a local social network whose answers are scripted
 * per kind of traffic and held until deliver() or a scheduler frame hands them out. The tests
 * cover login outcomes and their state codes, returning players, token renewal, user and friend
 * queries, app-request and feed dialogs, and graph requests. They also check how each answer
 * reaches the listener that was set when its request went out. restart() shows what survives a new
 * start, and the fixture's data home is scanned for the access token.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/game/account/SocialNetworkFixture.h"
#include "game/account/FacebookConnectFacade.h"
#include "game/account/SocialNetworkHandle.h"

using namespace VRKLibrary;
using accounttest::RecordingFacebookDelegate;
using Traffic = LocalSocialNetwork::Traffic;
using Answer = LocalSocialNetwork::Answer;
using Lines = std::vector<std::string>;

namespace {

class FacebookConnectTest : public accounttest::SocialNetworkFixture {
protected:
    // The parameters of the network's last call of the kind, as "name=value" lines.
    static Lines lastParams(Traffic traffic) {
        Lines lines;
        for (const auto& call : network()->calls()) {
            if (call.traffic != traffic) {
                continue;
            }
            // Clearing on each match keeps only the last matching call's parameters; with no
            // matching call the result is empty.
            lines.clear();
            for (const auto& param : call.params) {
                lines.push_back(param.first + "=" + param.second);
            }
        }
        return lines;
    }
};

TEST_F(FacebookConnectTest, ALoginReportsTheSessionStateToTheListenerOfItsStart) {
    struct Case {
        Answer answer;
        int code;
        bool open;
    };
    // The approved login last: the next start would find the game allowed.
    for (const Case& c : {Case{Answer::Cancel, 2, false}, Case{Answer::Fail, 2, false},
                          Case{Answer::NoSession, -1, false}, Case{Answer::Succeed, 1, true}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        RecordingFacebookDelegate listener;
        // Each scripted answer is used by one call of that kind, in the order scripted; calls with
        // no script left succeed.
        network()->script(Traffic::Login, c.answer);
        facebookConnectSetDelegate(&listener);
        facebookConnectLogin();
        EXPECT_TRUE(listener.heard.empty()) << "the login dialog answers on a later frame";
        deliver();
        EXPECT_EQ(listener.heard, Lines{"state " + std::to_string(c.code)});
        EXPECT_EQ(facebookConnectIsSessionOpen(), c.open);
        // The token is non-empty exactly when the session is open.
        EXPECT_EQ(facebookConnectAccessToken().empty(), !c.open);
        EXPECT_EQ(callsOf(Traffic::Login), Lines{"login dialog"});
        restart();
    }
}

TEST_F(FacebookConnectTest, AReturningPlayerIsLoggedInWithoutADialogWhenTheConnectorIsMade) {
    logIn();
    ASSERT_TRUE(facebookConnectIsSessionOpen());
    const std::string firstToken = facebookConnectAccessToken();
    // After the restart the network still marks the player as allowed, which lets the next
    // connector open a session without a dialog.
    restart();

    RecordingFacebookDelegate listener;
    // Made here: the login of the returning player ends before anyone listens.
    facebookConnectSetDelegate(&listener);
    EXPECT_TRUE(facebookConnectIsSessionOpen());
    deliver();
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_TRUE(callsOf(Traffic::Login).empty()) << "no login dialog for a returning player";
    EXPECT_FALSE(facebookConnectAccessToken().empty());
    EXPECT_NE(facebookConnectAccessToken(), firstToken) << "each login gets a token of its own";
}

TEST_F(FacebookConnectTest, LoggingInAgainAfterAFailedLoginMakesANewSession) {
    network()->script(Traffic::Login, Answer::Fail);
    logIn();
    EXPECT_FALSE(facebookConnectIsSessionOpen());
    // The connector keeps the failed session object in ClosedLoginFailed, but it is not the active
    // session.
    const auto failed = connector()->session();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->getState(), SocialNetworkSessionState::ClosedLoginFailed);
    EXPECT_EQ(SocialNetworkSession::activeSession(), nullptr);

    RecordingFacebookDelegate listener;
    facebookConnectSetDelegate(&listener);
    logIn();
    EXPECT_EQ(listener.heard, Lines{"state 1"});
    // A login after a failure replaces the session object instead of reopening the failed one.
    EXPECT_NE(connector()->session(), failed);
    EXPECT_EQ(SocialNetworkSession::activeSession(), connector()->session());
    EXPECT_TRUE(facebookConnectIsSessionOpen());

    // After a login without any session too.
    restart();
    // Forbidding the game rules out the returning-player path. The first login then ends with no
    // session at all, and the second, unscripted, succeeds.
    network()->forbidGame();
    network()->script(Traffic::Login, Answer::NoSession);
    logIn();
    EXPECT_EQ(connector()->session(), nullptr);
    logIn();
    EXPECT_TRUE(facebookConnectIsSessionOpen());
}

TEST_F(FacebookConnectTest, ARenewedTokenIsTakenOverWithoutAReport) {
    RecordingFacebookDelegate listener;
    facebookConnectSetDelegate(&listener);
    logIn();
    ASSERT_EQ(listener.heard, Lines{"state 1"});
    const std::string before = facebookConnectAccessToken();
    const auto handleBefore = connector()->facebook();

    // Renewing swaps both the token and the handle from connector()->facebook() while the state
    // stays open, so the listener hears nothing new.
    connector()->session()->extendAccessToken();
    EXPECT_EQ(listener.heard, Lines{"state 1"});
    EXPECT_NE(facebookConnectAccessToken(), before);
    EXPECT_NE(connector()->facebook(), handleBefore);
    EXPECT_TRUE(facebookConnectIsSessionOpen());
}

TEST_F(FacebookConnectTest, ThePlayersDataComesWithTheUserDataAnswerAndAFailureIsCode2) {
    SocialNetworkData data;
    data.userId = "4242";
    data.userName = "Ann Lee";
    network()->setData(data);
    logIn();
    RecordingFacebookDelegate listener;
    facebookConnectSetDelegate(&listener);
    facebookConnectRequestUserData();
    deliver();
    EXPECT_EQ(listener.heard, Lines{"user data"});
    EXPECT_EQ(facebookConnectUserId(), "4242");
    EXPECT_EQ(facebookConnectUserName(), "Ann Lee");

    // The failed query is reported as state 2, after the earlier user-data line.
    network()->script(Traffic::UserQuery, Answer::Fail);
    facebookConnectRequestUserData();
    deliver();
    EXPECT_EQ(listener.heard, (Lines{"user data", "state 2"}));
    EXPECT_EQ(facebookConnectUserName(), "Ann Lee") << "a failed query keeps the last data";

    // The data stays across a logout; the listener hears the logout.
    facebookConnectLogout();
    EXPECT_EQ(listener.heard.back(), "state 0");
    EXPECT_FALSE(facebookConnectIsSessionOpen());
    EXPECT_EQ(facebookConnectUserId(), "4242");
    // Logging out leaves a fresh session in the Created state rather than none, and clears the
    // network's allowed flag.
    EXPECT_EQ(connector()->session()->getState(), SocialNetworkSessionState::Created);
    EXPECT_FALSE(network()->isGameAllowed()) << "a logout forgets the returning player";
}

TEST_F(FacebookConnectTest, AnAppRequestJoinsItsRecipientsAndLeavesOutWhatIsEmpty) {
    logIn();
    RecordingFacebookDelegate listener;
    facebookConnectSetDelegate(&listener);
    const std::vector<std::string> two = {"111", "222"};
    facebookConnectRequestAppRequest("Send me a life", "Requests", &two);
    // Parameters go out in the order message, title, to, with the recipients joined by a comma and
    // a space.
    EXPECT_EQ(lastParams(Traffic::Dialog), (Lines{"message=Send me a life", "title=Requests", "to=111, 222"}));
    const std::vector<std::string> none;
    // An empty title and an empty recipient list are left out; a null recipient list is accepted
    // the same way below.
    facebookConnectRequestAppRequest("Try it", "", &none);
    EXPECT_EQ(lastParams(Traffic::Dialog), Lines{"message=Try it"});
    facebookConnectRequestAppRequest("", "Invite", nullptr);
    EXPECT_EQ(lastParams(Traffic::Dialog), Lines{"title=Invite"});
    EXPECT_EQ(callsOf(Traffic::Dialog), (Lines{"apprequests", "apprequests", "apprequests"}));

    deliver();
    ASSERT_EQ(listener.heard.size(), 3u);
    EXPECT_EQ(listener.heard[0].rfind("dialog sent request=5", 0), 0u) << listener.heard[0];
    // The sent answer lists each recipient as an indexed to parameter, with the brackets
    // percent-encoded.
    EXPECT_NE(listener.heard[0].find(";to%5B0%5D=111;to%5B1%5D=222"), std::string::npos) << listener.heard[0];
    ASSERT_EQ(network()->sentRequests().size(), 3u);
    EXPECT_EQ(network()->sentRequests()[0].second, "111, 222");
}

TEST_F(FacebookConnectTest, AFeedDialogSendsItsFieldsInOrderWithoutAnEmptyTo) {
    logIn();
    // The feed dialog orders its fields to, name, link, picture, caption, description and drops
    // each empty one; commas inside a value are kept.
    facebookConnectRequestFeedDialog("", "http://host/link", "http://host/pic.png", "Title", "score:1,200", "Run!");
    EXPECT_EQ(lastParams(Traffic::Dialog), (Lines{"name=Title", "link=http://host/link",
                                                  "picture=http://host/pic.png", "caption=score:1,200",
                                                  "description=Run!"}));
    facebookConnectRequestFeedDialog("777", "", "", "Title", "", "");
    EXPECT_EQ(lastParams(Traffic::Dialog), (Lines{"to=777", "name=Title"}));
}

TEST_F(FacebookConnectTest, DialogsEndSentCancelledOrFailedAsScripted) {
    logIn();
    RecordingFacebookDelegate listener;
    facebookConnectSetDelegate(&listener);
    // Four answers are queued for the four dialogs below; Leave keeps its dialog waiting with no
    // answer.
    network()->script(Traffic::Dialog, Answer::Succeed);
    network()->script(Traffic::Dialog, Answer::Cancel);
    network()->script(Traffic::Dialog, Answer::Fail);
    network()->script(Traffic::Dialog, Answer::Leave);
    for (int i = 0; i < 4; ++i) {
        facebookConnectRequestFeedDialog("", "", "", "Title", "", "");
    }
    deliver();
    ASSERT_EQ(listener.heard.size(), 3u);
    EXPECT_EQ(listener.heard[0].rfind("dialog sent post_id=", 0), 0u) << listener.heard[0];
    EXPECT_EQ(listener.heard[1], "dialog not completed");
    EXPECT_EQ(listener.heard[2], "dialog not completed");
    // Cancel and Fail both end as "dialog not completed". The left dialog stays pending on the
    // network and is still owed by the connector.
    EXPECT_EQ(network()->pendingCount(Traffic::Dialog), 1u);
    EXPECT_EQ(connector()->getOwedAnswerCount(), 1u);

    // Answering the left dialog later with Cancel adds its report and clears the debt.
    EXPECT_TRUE(network()->answerPending(Traffic::Dialog, Answer::Cancel));
    deliver();
    EXPECT_EQ(listener.heard.size(), 4u);
    EXPECT_EQ(connector()->getOwedAnswerCount(), 0u);
}

TEST_F(FacebookConnectTest, GraphRequestsReportTheirPathAndFieldsOrAFailureWithEmptyTexts) {
    SocialNetworkData data;
    data.userId = "9001";
    data.appRequests = {"31", "32"};
    data.friends.push_back({"12", "Bob", false, {"iPhone"}});
    network()->setData(data);
    logIn();
    RecordingFacebookDelegate listener;
    facebookConnectSetDelegate(&listener);

    const std::map<std::string, std::string> appRequests = {{"fields", "apprequests.fields(id)"}};
    facebookConnectRequestGraphApi("/me", &appRequests, "GET");
    facebookConnectRequestGraphApi("/me/friends", nullptr, "GET");
    facebookConnectRequestGraphApi("/nowhere", nullptr, "GET");
    // The empty path is dropped before anything is sent, so four requests give three calls and
    // three reports.
    facebookConnectRequestGraphApi("", &appRequests, "GET");
    EXPECT_EQ(callsOf(Traffic::Graph), (Lines{"/me GET", "/me/friends GET", "/nowhere GET"}))
        << "an empty path sends nothing";
    deliver();
    EXPECT_EQ(listener.heard,
              (Lines{R"(graph ok /me fields=apprequests.fields(id) {"id":"9001","apprequests":{"data":[{"id":"31"},{"id":"32"}]}})",
                     R"(graph ok /me/friends fields= {"data":[{"id":"12","name":"Bob","devices":[{"hardware":"iPhone"}]}]})",
                     "graph failed [||]"}));

    // A deletion removes the request from the network, for good.
    facebookConnectRequestGraphApi("31_9001", nullptr, "DELETE");
    // The DELETE answers with true, and the restart shows that the removal reached the network's
    // stored data.
    deliver();
    EXPECT_EQ(listener.heard.back(), "graph ok 31_9001 fields= true");
    restart();
    EXPECT_EQ(network()->data().appRequests, Lines{"32"});
}

TEST_F(FacebookConnectTest, NothingGoesOutBeforeALoginMadeTheHandle) {
    RecordingFacebookDelegate listener;
    facebookConnectSetDelegate(&listener);
    // Without a login there is no handle, so both requests are dropped: no network call, no
    // report, nothing owed.
    facebookConnectRequestGraphApi("/me", nullptr, "GET");
    facebookConnectRequestFeedDialog("", "", "", "Title", "", "");
    deliver();
    EXPECT_TRUE(network()->calls().empty());
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(connector()->getOwedAnswerCount(), 0u);
}

TEST_F(FacebookConnectTest, AnswersOfOverlappingRequestsReachTheirOwnOwners) {
    logIn();
    RecordingFacebookDelegate friendDevices;
    RecordingFacebookDelegate scorePost;
    facebookConnectSetDelegate(&friendDevices);
    facebookConnectRequestGraphApi("/me/friends", nullptr, "GET");
    // Another part makes itself the listener before the first answer is in.
    facebookConnectSetDelegate(&scorePost);
    // The score path is built from the network's user id. The POST answer and the friend query
    // both go to scorePost, the listener current when they were sent.
    const std::map<std::string, std::string> score = {{"score", "1200"}};
    const std::string scores = "/" + network()->data().userId + "/scores";
    facebookConnectRequestGraphApi(scores, &score, "POST");
    facebookConnectRequestMyFriends();
    deliver();
    // The earlier request answers friendDevices, the listener set when it went out, even though
    // scorePost was current at delivery.
    EXPECT_EQ(friendDevices.heard, Lines{R"(graph ok /me/friends fields= {"data":[]})"});
    ASSERT_EQ(scorePost.heard.size(), 2u);
    EXPECT_EQ(scorePost.heard[0], "graph ok " + scores + " fields= true");
    EXPECT_EQ(scorePost.heard[1], "friends 0");
    EXPECT_EQ(network()->data().score, 1200);
}

TEST_F(FacebookConnectTest, AListenerThatGoesAwayLeavesTheSlotAndIsOwedNothing) {
    logIn();
    RecordingFacebookDelegate stays;
    {
        RecordingFacebookDelegate leaves;
        facebookConnectSetDelegate(&leaves);
        facebookConnectRequestGraphApi("/me", nullptr, "GET");
        EXPECT_EQ(connector()->delegate(), &leaves);
    }
    // Destroying the current listener empties the connector's delegate slot, so the pending /me
    // answer has no one to reach.
    EXPECT_EQ(connector()->delegate(), nullptr);
    deliver();  // the answer owed to the listener that went is dropped

    facebookConnectSetDelegate(&stays);
    {
        // This listener was never set, so its destruction must not touch the slot.
        RecordingFacebookDelegate other;
    }
    EXPECT_EQ(connector()->delegate(), &stays) << "another listener going leaves the slot alone";
    EXPECT_TRUE(stays.heard.empty());
}

TEST_F(FacebookConnectTest, TheFriendQueryCountsTheFriendsAndAFailureIsNotReported) {
    SocialNetworkData data;
    // All three friends are counted, whatever their install flag or devices.
    data.friends = {{"1", "A", true, {}}, {"2", "B", false, {}}, {"3", "C", false, {"iPad"}}};
    network()->setData(data);
    logIn();
    RecordingFacebookDelegate listener;
    facebookConnectSetDelegate(&listener);
    facebookConnectRequestMyFriends();
    // The second query fails and is not reported, so only the first count reaches the listener.
    network()->script(Traffic::FriendsQuery, Answer::Fail);
    facebookConnectRequestMyFriends();
    deliver();
    EXPECT_EQ(listener.heard, Lines{"friends 3"});
}

TEST_F(FacebookConnectTest, AnswersArriveOnTheFramesOfTheRunningScheduler) {
    RecordingFacebookDelegate listener;
    facebookConnectSetDelegate(&listener);
    facebookConnectLogin();
    EXPECT_TRUE(listener.heard.empty());
    // One 60 Hz frame of the running scheduler is enough to deliver the login answer.
    scheduler->update(1.0f / 60.0f);
    EXPECT_EQ(listener.heard, Lines{"state 1"});
}

TEST_F(FacebookConnectTest, ThePublishPermissionIsAskedForByEverySession) {
    // Holds before any login: every session asks for publish_actions alone.
    EXPECT_TRUE(facebookConnectHasPublishPermission());
    EXPECT_EQ(connector()->session()->getPermissions(), Lines{"publish_actions"});
    facebookConnectRemoveOverlayViews();
    EXPECT_EQ(network()->getOverlayRemovalCount(), 1);
}

TEST_F(FacebookConnectTest, TheAccessTokenIsNeverWrittenToTheDataHome) {
    logIn();
    const std::string token = facebookConnectAccessToken();
    // A token of at least 16 characters makes an accidental match inside the stored files
    // unlikely.
    ASSERT_GE(token.size(), 16u);
    // Both stores are flushed so everything they hold is on disk before the scan.
    engine::GEUserDefault::sharedUserDefault()->flush();
    NSUserDefaults::standardUserDefaults()->synchronize();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path())) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(testsupport::readFileText(entry.path().string()).find(token), std::string::npos)
                << entry.path();
        }
    }
    // The allowed-user key is stored, so the returning player is remembered without the token.
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->hasObjectForKey(LocalSocialNetwork::kAllowedUserKey));
}

TEST_F(FacebookConnectTest, TheSessionClaimsOnlyTheNetworksOwnLinks) {
    const auto session = connector()->session();
    // A link with the network's own scheme is claimed; any other link is refused but still kept as
    // the last opened link.
    EXPECT_TRUE(session->handleOpenURL(LocalSocialNetwork::urlScheme() + "://authorize#done"));
    EXPECT_FALSE(session->handleOpenURL("runner://requests?target_url=x"));
    EXPECT_EQ(session->getLastOpenedURL(), "runner://requests?target_url=x");
}

}  // namespace
