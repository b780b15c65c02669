/*
 * Checks the app-request manager against a scripted social network and a scripted game server.
 * Each test logs the player in through the fixture, then asks for lives, invites friends, opens a
 * link or sends a life. deliver() then lets the fake network answer. The tests check the recorded
 * dialog and graph calls, the delegate's outcomes and the requests the server peer received. After
 * each outcome the manager empties its delegate slot, so tests set the delegate again before every
 * ask. Loops that log in more than once purge the managers and forget the network at the end of
 * each pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/account/SocialPostsFixture.h"
#include "engine/platform/GEUserDefault.h"
#include "game/account/SocialNetworkHandle.h"
#include "game/account/TWLFacebookAppRequestDelegate.h"
#include "game/account/VRKFacebookConnect.h"
#include "game/account/TWLiOSNonPlayerFBLoginDataContainer.h"

using namespace VRKLibrary;

namespace {

// Records every outcome in order as "sent" or "not sent", so a test can compare the whole
// sequence.
class RecordingAppRequestDelegate : public TWLFacebookAppRequestDelegate {
public:
    void onAppRequestFinished(bool completed) override { heard.push_back(completed ? "sent" : "not sent"); }
    std::vector<std::string> heard;
};

// For example n = 7 gives "200000000010007". For n up to 89999 every id has the same width, so
// string order follows n.
std::string friendId(int n) {
    return "2000000000" + std::to_string(10000 + n);
}

// Keeps empty pieces. At npos, at - start covers the rest of the text. Text without the separator
// gives one piece, and empty text gives {""}.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at - start));
        if (at == std::string::npos) {
            return pieces;
        }
        start = at + separator.size();
    }
}

class AppRequestsTest : public accounttest::SocialPostsFixture {
protected:
    // The network's friends: count friends with an iPhone who do not play yet.
    static void setNetworkFriends(int count, const std::vector<SocialNetworkFriend>& others = {}) {
        SocialNetworkData data = network()->data();
        data.friends = others;
        for (int i = 0; i < count; ++i) {
            data.friends.push_back({friendId(i), "Friend" + std::to_string(i), false, {"iPhone"}});
        }
        network()->setData(data);
    }
};

// F5 and the Dummy both score 995, but the Dummy's "dummy" id cannot be addressed. So exactly
// friendId(0) to friendId(49) are expected, and F50 onwards are dropped.
TEST_F(AppRequestsTest, AskingForLivesAddressesTheFirstFiftySocialNetworkFriendsInRankingOrder) {
    logInPlayer();
    // Scores fall with the number, so the ranking is the numbering.
    for (int i = 0; i < 60; ++i) {
        addFriend("F" + std::to_string(i), 1000 - i, 100 + i, friendId(i));
    }
    addFriend("Dummy", 995, 99, "dummy");
    RecordingAppRequestDelegate shop;
    requests()->delegate = &shop;
    requests()->askFriendsForLives();

    ASSERT_EQ(callsOf(Traffic::Dialog), Lines{"apprequests"});
    EXPECT_EQ(lastParam(Traffic::Dialog, "message"), "Need more LIVES! Send me one! Please?");
    EXPECT_EQ(lastParam(Traffic::Dialog, "title"), "Requests");
    const std::vector<std::string> to = split(lastParam(Traffic::Dialog, "to"), ", ");
    ASSERT_EQ(to.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(to[static_cast<std::size_t>(i)], friendId(i)) << "the dummy friend has no id to address";
    }
    // The confirmation is printed as a message box on stdout, so stdout is captured around the
    // answer.
    testing::internal::CaptureStdout();
    deliver();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("message box: : Request Sent"), std::string::npos) << output;
    EXPECT_EQ(shop.heard, Lines{"sent"});
    // The slot is empty once the outcome is told, which is why later tests set the delegate again
    // before each ask.
    EXPECT_EQ(requests()->delegate, nullptr);
}

// Three asks with nobody to address: only the player, then a friend with an empty id, then also a
// dummy. Each is told "not sent" at once and opens no dialog.
TEST_F(AppRequestsTest, AskingWithNobodyToAddressOpensNoDialogAndTellsTheScreen) {
    logInPlayer();
    RecordingAppRequestDelegate shop;
    requests()->delegate = &shop;
    requests()->askFriendsForLives();
    EXPECT_EQ(shop.heard, Lines{"not sent"}) << "only the player in the list";

    addFriend("NoLogin", 10, 5, "");
    requests()->delegate = &shop;
    requests()->askFriendsForLives();
    addFriend("Dummy", 20, 6, "dummy");
    requests()->delegate = &shop;
    requests()->askFriendsForLives();
    EXPECT_EQ(shop.heard, (Lines{"not sent", "not sent", "not sent"}));
    EXPECT_TRUE(callsOf(Traffic::Dialog).empty());
}

TEST_F(AppRequestsTest, InvitingFetchesTheDevicesFirstAndKeepsFiftyInTheirOrder) {
    // The three extra friends are a player, an iPad-only friend and a friend with no device. None
    // of them appears among the addressed ids or in the container's count.
    for (int count : {51, 50}) {
        SCOPED_TRACE(count);
        setNetworkFriends(count, {{"3000000001", "Player", true, {"iPhone"}},
                                  {"3000000002", "Tablet", false, {"iPad"}},
                                  {"3000000003", "NoDevice", false, {}}});
        logInPlayer();
        requests()->inviteFriends();
        EXPECT_TRUE(callsOf(Traffic::Dialog).empty()) << "the devices come first";
        EXPECT_EQ(callsOf(Traffic::Graph), Lines{"/me/friends GET"});
        deliver();
        ASSERT_EQ(callsOf(Traffic::Dialog), Lines{"apprequests"});
        EXPECT_EQ(lastParam(Traffic::Dialog, "title"), "Request");
        const std::vector<std::string> to = split(lastParam(Traffic::Dialog, "to"), ", ");
        ASSERT_EQ(to.size(), 50u);
        std::vector<std::string> all;
        for (int i = 0; i < count; ++i) {
            all.push_back(friendId(i));
        }
        // std::includes needs both ranges sorted, which the fixed-width ids give. With 50 friends
        // to must be all of them; with 51 one is left out and the order is kept.
        EXPECT_TRUE(std::includes(all.begin(), all.end(), to.begin(), to.end())) << "order kept";
        EXPECT_EQ(TWLiOSNonPlayerFBLoginDataContainer::getInstance()->size(), static_cast<std::size_t>(count));

        // The container is filled now: the next invite opens at once.
        network()->clearCalls();
        requests()->inviteFriends();
        EXPECT_EQ(callsOf(Traffic::Dialog), Lines{"apprequests"});
        EXPECT_TRUE(callsOf(Traffic::Graph).empty());
        deliver();
        // Returns the managers and network to their state before login, so the next count starts
        // without a filled container.
        TWLFacebookAppRequestManager::purgeInstance();
        TWLSocialManager::purgeInstance();
        social()->setLocalMode(false);
        testsupport::forgetSocialNetwork();
    }
}

// After a failed device fetch no invite opens. The invite-all dialog that follows carries no to
// parameter and has its own title.
TEST_F(AppRequestsTest, AFailedDevicesAnswerOpensNoInvite) {
    setNetworkFriends(3);
    logInPlayer();
    network()->script(Traffic::Graph, Answer::Fail);
    requests()->inviteFriends();
    deliver();
    EXPECT_TRUE(callsOf(Traffic::Dialog).empty());
    requests()->inviteAllFriends();
    EXPECT_EQ(lastParam(Traffic::Dialog, "to"), "<absent>");
    EXPECT_EQ(lastParam(Traffic::Dialog, "title"), "Send Requests");
}

// Ids 701 to 712 are pending. Those past the tenth (711 and 712) are deleted after the /me call,
// leaving 701 to 710.
TEST_F(AppRequestsTest, OfTwelvePendingRequestsTheLastTwoAreDeleted) {
    SocialNetworkData data = network()->data();
    for (int i = 1; i <= 12; ++i) {
        data.appRequests.push_back(std::to_string(700 + i));
    }
    network()->setData(data);
    logInPlayer();
    requests()->requestAppRequests();
    deliver();
    EXPECT_EQ(callsOf(Traffic::Graph), (Lines{"/me GET", "711 DELETE", "712 DELETE"}));
    ASSERT_EQ(network()->data().appRequests.size(), 10u);
    EXPECT_EQ(network()->data().appRequests.back(), "710");
}

TEST_F(AppRequestsTest, ALinkDeletesTheDecimalRequestsItNamesAndDropsTheRest) {
    struct Case {
        const char* targetUrl;
        Lines deleted;
    };
    const std::string me = SocialNetworkData::kDefaultUserId;
    // The target URLs are percent-encoded. In the first two, request_ids is a query key and each
    // decimal id is deleted as id_userId; "..%2Fme", "abc" and the empty piece are dropped. In the
    // last two, request_ids is not a query key of its own, so nothing is deleted.
    const Case cases[] = {
        {"http%3A%2F%2Fapps.example%2Fgame%2F%3Frequest_ids%3D1%2C2%2C3%26ref%3Dnotif",
         {"1_" + me + " DELETE", "2_" + me + " DELETE", "3_" + me + " DELETE"}},
        {"http%3A%2F%2Fapps.example%2F%3Fref%3Dx%26request_ids%3D4%2C..%2Fme%2Cabc%2C%2C5", {"4_" + me + " DELETE",
                                                                                           "5_" + me + " DELETE"}},
        {"http%3A%2F%2Fapps.example%2Frequest_ids%3D1", {}},
        {"a%3Fb%3Frequest_ids%3D1", {}},
    };
    logInPlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetUrl);
        network()->clearCalls();
        requests()->handleOpenUrl("/", {{"target_url", c.targetUrl}});
        EXPECT_EQ(callsOf(Traffic::Graph), c.deleted);
        // With the session open, the named ids are deleted at once and none stay pending.
        EXPECT_TRUE(requests()->getPendingRequestIds().empty());
    }
}

TEST_F(AppRequestsTest, ALinkBeforeTheLoginWaitsForTheSessionAndALongListIsCut) {
    std::string ids;
    for (int i = 1; i <= 80; ++i) {
        // 80 ids joined by "%2C", the encoded comma, give a list longer than the cap.
        ids += (ids.empty() ? "" : "%2C") + std::to_string(i);
    }
    requests()->handleOpenUrl("/", {{"target_url", "x%3Frequest_ids%3D" + ids}});
    EXPECT_EQ(requests()->getPendingRequestIds().size(), TWLFacebookAppRequestManager::kMaxLinkRequestIds);
    // Before login the deletion waits, and the cut list stays pending.
    requests()->deletePendingRequests();
    EXPECT_EQ(requests()->getPendingRequestIds().size(), TWLFacebookAppRequestManager::kMaxLinkRequestIds)
        << "kept until the session is open";
    logInPlayer();
    requests()->deletePendingRequests();
    const Lines graph = callsOf(Traffic::Graph);
    ASSERT_EQ(graph.size(), TWLFacebookAppRequestManager::kMaxLinkRequestIds);
    // The first id is deleted first, so the cut keeps the front of the list.
    EXPECT_EQ(graph.front(), std::string("1_") + SocialNetworkData::kDefaultUserId + " DELETE");
    EXPECT_TRUE(requests()->getPendingRequestIds().empty());
}

TEST_F(AppRequestsTest, AChangedFriendCountAsksTheServerToSyncTheFriends) {
    struct Case {
        int stored;
        int count;
        bool sync;
    };
    setNetworkFriends(26);
    logInPlayer();
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    int syncs = 0;
    // A stored count of 25 against 26 friends asks for a sync, and 26 does not. A stored 0 is
    // replaced by 26 without a sync. syncs is cumulative because the peer's total is compared.
    for (const Case& c : {Case{0, 26, false}, Case{25, 26, true}, Case{26, 26, false}}) {
        SCOPED_TRACE(c.stored);
        store->setIntegerForKey(TWLFacebookAppRequestManager::kNumOfFriendsKey, c.stored);
        requests()->refreshFriendCount();
        deliver();
        EXPECT_EQ(store->getIntegerForKey(TWLFacebookAppRequestManager::kNumOfFriendsKey, -1), c.count);
        syncs += c.sync ? 1 : 0;
        // The 150 ms of frames give a sync request time to reach the peer, so a missing sync is
        // not just a late one.
        runFramesFor(std::chrono::milliseconds(150));
        EXPECT_EQ(static_cast<int>(peer->requestsTo("member/syncFacebookFriend.vq").size()), syncs);
    }
}

TEST_F(AppRequestsTest, ASentLifeGoesToTheServerWithTheDialogsRequestIdAndOneDialogAtATime) {
    logInPlayer();
    TWLSocialUser* ann = addFriend("Ann", 50, 7, friendId(7));
    RecordingAppRequestDelegate row;
    ASSERT_TRUE(requests()->sendLifeTo(ann));
    // The delegate is set after the send began and is still told the outcome.
    requests()->delegate = &row;
    EXPECT_TRUE(requests()->isSendBusy());
    EXPECT_FALSE(requests()->sendLifeTo(ann)) << "a send dialog is open";
    EXPECT_EQ(callsOf(Traffic::Dialog), Lines{"apprequests"});
    EXPECT_EQ(lastParam(Traffic::Dialog, "to"), friendId(7));
    EXPECT_EQ(lastParam(Traffic::Dialog, "message"), "+1 life from me! Send one my way too!");
    deliver();
    EXPECT_EQ(row.heard, Lines{"sent"});
    EXPECT_FALSE(requests()->isSendBusy());
    ASSERT_TRUE(runFramesUntil([this] { return !peer->requestsTo("game/sendLife.vq").empty(); }));
    const auto sent = peer->requestsTo("game/sendLife.vq");
    ASSERT_EQ(network()->sentRequests().size(), 1u);
    EXPECT_EQ(param(sent[0], "fromMemberSeq"), "1");
    EXPECT_EQ(param(sent[0], "toMemberSeq"), "7");
    // The life sent to the server names the request id the network returned for this dialog.
    EXPECT_EQ(param(sent[0], "requestId"), network()->sentRequests()[0].first);
}

TEST_F(AppRequestsTest, ACancelledSendDialogLetsTheNextSendStart) {
    logInPlayer();
    TWLSocialUser* ann = addFriend("Ann", 50, 7, friendId(7));
    RecordingAppRequestDelegate row;
    network()->script(Traffic::Dialog, Answer::Cancel);
    ASSERT_TRUE(requests()->sendLifeTo(ann));
    requests()->delegate = &row;
    deliver();
    EXPECT_EQ(row.heard, Lines{"not sent"});
    EXPECT_FALSE(requests()->isSendBusy());
    EXPECT_TRUE(requests()->sendLifeTo(ann)) << "not blocked until a restart";
    deliver();
    runFramesFor(std::chrono::milliseconds(150));
    // The second send's dialog completes and sends a life; the cancelled first one sent none.
    EXPECT_EQ(peer->requestsTo("game/sendLife.vq").size(), 1u) << "only the completed dialog sends a life";
}

TEST_F(AppRequestsTest, AFriendWithoutAnIdIsLookedUpAgainAfterTheServerNamedItsId) {
    peer->setScript(R"({"routes": {"/member/myFacebookFriendIds.vq": {"data": {"ids": [
        {"memberSeq": "7", "memberFbUid": "200000000010007"}]}}}})");
    logInPlayer();
    TWLSocialUser* ann = addFriend("Ann", 50, 7, "");
    ASSERT_TRUE(requests()->sendLifeTo(ann));
    // A friend refresh replaces every friend while the ids are on their way.
    social()->removeFriends();
    addFriend("Ann", 50, 7, "");
    ASSERT_TRUE(runFramesUntil([] { return !callsOf(Traffic::Dialog).empty(); }));
    EXPECT_EQ(lastParam(Traffic::Dialog, "to"), "200000000010007");
    deliver();
    ASSERT_TRUE(runFramesUntil([this] { return !peer->requestsTo("game/sendLife.vq").empty(); }));
    EXPECT_EQ(param(peer->requestsTo("game/sendLife.vq")[0], "toMemberSeq"), "7");
}

TEST_F(AppRequestsTest, ADummyFriendGetsNoLifeRequestAndTheRowHearsSo) {
    logInPlayer();
    TWLSocialUser* dummy = addFriend("Dummy", 50, 8, "dummy");
    RecordingAppRequestDelegate row;
    requests()->delegate = &row;
    EXPECT_TRUE(requests()->sendLifeTo(dummy));
    EXPECT_EQ(row.heard, Lines{"not sent"});
    EXPECT_FALSE(requests()->isSendBusy());
    EXPECT_TRUE(callsOf(Traffic::Dialog).empty());
}

TEST_F(AppRequestsTest, ASendDialogThatCannotOpenEndsTheSendAndLetsTheNextStart) {
    logInPlayer();
    TWLSocialUser* ann = addFriend("Ann", 50, 7, friendId(7));
    VRKFacebookConnect* connect = VRKFacebookConnect::sharedFacebookConnect();
    // The handle is held here so it can be restored after the test removes it from the connect
    // object.
    const std::shared_ptr<SocialNetworkHandle> handle = connect->facebook();
    ASSERT_NE(handle, nullptr);
    // No login made the network's handle: the dialog cannot open, and no answer will come.
    connect->setFacebook(nullptr);
    RecordingAppRequestDelegate row;
    requests()->delegate = &row;
    requests()->sendLifeTo(ann);
    EXPECT_EQ(row.heard, Lines{"not sent"});
    EXPECT_FALSE(requests()->isSendBusy());
    EXPECT_TRUE(callsOf(Traffic::Dialog).empty());

    connect->setFacebook(handle);
    requests()->delegate = &row;
    EXPECT_TRUE(requests()->sendLifeTo(ann));
    EXPECT_TRUE(requests()->isSendBusy());
    EXPECT_EQ(callsOf(Traffic::Dialog), Lines{"apprequests"});
    deliver();
    EXPECT_EQ(row.heard, (Lines{"not sent", "sent"}));
}

TEST_F(AppRequestsTest, ASendWhoseFriendIdsCannotBeAskedForEndsAtOnce) {
    struct Case {
        const char* why;
        // Makes the social manager refuse the friend-ids request.
        std::function<void()> refuse;
        // The refusal's cause is a request of its own.
        std::size_t othersAsked;
    };
    // In the first case the held ids request is the cause and has itself reached the peer, so it
    // adds one to the expected total.
    const Case cases[] = {
        {"another friend-ids request is on its way",
         [] { ASSERT_TRUE(social()->requestSocialFriendIdsOnce(nullptr)); }, 1},
        {"local players have no social-network ids", [] { social()->setLocalMode(true); }, 0},
    };
    // "hold" keeps the ids answer back until release("ids"), so no answer can end the send on its
    // own.
    peer->setScript(R"({"routes": {"/member/myFacebookFriendIds.vq": {"hold": "ids", "data": {"ids": []}}}})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        logInPlayer();
        TWLSocialUser* ann = addFriend("Ann", 50, 7, "");
        const std::size_t asked = peer->requestsTo("member/myFacebookFriendIds.vq").size() + c.othersAsked;
        c.refuse();
        RecordingAppRequestDelegate row;
        requests()->delegate = &row;
        EXPECT_TRUE(requests()->sendLifeTo(ann));
        EXPECT_EQ(row.heard, Lines{"not sent"}) << "no answer will come to end the send";
        EXPECT_EQ(requests()->delegate, nullptr);
        EXPECT_FALSE(requests()->isSendBusy());
        peer->release("ids");
        runFramesFor(std::chrono::milliseconds(150));
        // Releasing the held answer brings no further ids request, no dialog and no second
        // outcome.
        EXPECT_EQ(peer->requestsTo("member/myFacebookFriendIds.vq").size(), asked);
        EXPECT_TRUE(callsOf(Traffic::Dialog).empty());
        EXPECT_EQ(row.heard, Lines{"not sent"});
        TWLFacebookAppRequestManager::purgeInstance();
        TWLSocialManager::purgeInstance();
        social()->setLocalMode(false);
        testsupport::forgetSocialNetwork();
    }
}

// Destroying a delegate while it is set empties the slot, so the manager is not left pointing at a
// destroyed object.
TEST_F(AppRequestsTest, AScreenThatGoesAwayLeavesTheDelegateSlot) {
    {
        RecordingAppRequestDelegate shop;
        requests()->delegate = &shop;
    }
    EXPECT_EQ(requests()->delegate, nullptr);
}

}  // namespace
