/*
 * Exercises the social manager without a game server: ranking users by score, the player's rank
 * and level, removing friends, and refusing a friend refresh. It also covers the device-stored
 * list of local player names, applying friend social ids, what a finished run reports for each
 * kind of player, and the player seen by the requests, jelly stats and notifications. Players come
 * either from createMe with a developer's test login, whose record is made at once, or from
 * placePlayer, which inserts a user with a ready record. Friends are added from records built by
 * socialManagerRecord, whose values are all strings, so numbers such as scores go in as text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/account/SocialNetworkFixture.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "game/account/LocalPlayerNames.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/account/VRKDummyLoginData.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/account/VRKGuestLoginData.h"
#include "game/account/VRKOfflineTestLoginData.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "game/foundation/VRKDebugConfig.h"

using namespace VRKLibrary;
using Lines = std::vector<std::string>;

namespace {

engine::GEDictionary* socialManagerRecord(const std::vector<std::pair<std::string, std::string>>& fields) {
    engine::GEDictionary* dictionary = engine::GEDictionary::create();
    for (const auto& field : fields) {
        dictionary->setObject(engine::GEString::create(field.second), field.first);
    }
    return dictionary;
}

class SocialManagerTest : public accounttest::SocialNetworkFixture {
protected:
    void TearDown() override {
        // The test-scenes flag lives in a singleton, and two tests turn it on; resetting it here
        // keeps it off for later cases even when a test stops early.
        VRKDebugConfig::getInstance()->useTestScenes = false;
        SocialNetworkFixture::TearDown();
    }

    static TWLSocialManager* manager() { return TWLSocialManager::getInstance(); }

    // The player of a developer's test login, whose record is made at once.
    static TWLSocialUser* createOfflineTestPlayer(const std::string& name) {
        auto loginData = std::make_unique<VRKOfflineTestLoginData>();
        loginData->setOwnAccount(true);
        // The name is handed over as a C string, so an empty name gives an empty user name.
        loginData->setUserName(name.c_str());
        manager()->createMe(std::move(loginData), nullptr);
        return manager()->getMe();
    }

    // A player whose record is in, logged in through the kind, without asking any server.
    static TWLSocialUser* placePlayer(std::unique_ptr<VRKSocialLoginData> loginData, int score) {
        loginData->setOwnAccount(true);
        auto* user = new TWLSocialUser();
        // Every placed player gets this record: nickname "Me", level 3 and member number 1; the
        // jelly-stat test relies on level 3.
        user->applyServerRecord(socialManagerRecord({{"nickName", "Me"}, {"lv", "3"}, {"memberSeq", "1"}}));
        user->setLoginData(std::move(loginData));
        // The score is set before insertion, so insertSorted places the player by it.
        user->setCurrentScore(score);
        manager()->getUserList()->insertSorted(user);
        return user;
    }

    static TWLSocialUser* addFriend(const std::string& name, int score, int memberSeq = 0) {
        manager()->addFriend(socialManagerRecord({{"nickName", name},
                                     {"currentScore", std::to_string(score)},
                                     {"memberSeq", std::to_string(memberSeq)}}));
        // Looks the friend up by nickname; with two equal names the earlier one in the ranking is
        // returned.
        for (TWLSocialUser* user : *manager()->getUserList()) {
            if (user->getNickName() == name) {
                return user;
            }
        }
        return nullptr;
    }

    static Lines ranking() {
        Lines names;
        for (TWLSocialUser* user : *manager()->getUserList()) {
            names.push_back(user->getNickName() + ":" + std::to_string(user->getCurrentScore()));
        }
        return names;
    }

    static std::string userList() {
        return engine::GEUserDefault::sharedUserDefault()->getStringForKey(TWLSocialManager::kUserListKey);
    }
    static void setUserList(const std::string& text) {
        engine::GEUserDefault::sharedUserDefault()->setStringForKey(TWLSocialManager::kUserListKey, text);
    }
    // Every entry is cast to a dictionary and must carry nickName, lv, currentScore and
    // allTimeHighScore; it prints as "name lvN current/allTime".
    static Lines namesOf(engine::GEArray* friends) {
        Lines names;
        for (engine::GEObject* entry : *friends) {
            auto* friendRecord = static_cast<engine::GEDictionary*>(entry);
            names.push_back(std::string(friendRecord->valueForKey("nickName")->getCString()) + " lv" +
                            friendRecord->valueForKey("lv")->getCString() + " " +
                            friendRecord->valueForKey("currentScore")->getCString() + "/" +
                            friendRecord->valueForKey("allTimeHighScore")->getCString());
        }
        return names;
    }
};

TEST_F(SocialManagerTest, UsersAreRankedByScoreAndANewcomerGoesAfterItsEquals) {
    addFriend("A", 900);
    addFriend("B", 500);
    addFriend("C", 500);
    // D ties with B and C at 500 and goes after both.
    TWLSocialUser* newcomer = addFriend("D", 500);
    EXPECT_EQ(ranking(), (Lines{"A:900", "B:500", "C:500", "D:500"}));
    EXPECT_EQ(manager()->getUserAt(3), newcomer);
    addFriend("E", 901);
    EXPECT_EQ(ranking().front(), "E:901");
    // Indexes below zero or at the count give null, and indexOf gives -1 for null.
    EXPECT_EQ(manager()->getUserAt(-1), nullptr);
    EXPECT_EQ(manager()->getUserAt(manager()->getUserList()->count()), nullptr);
    EXPECT_EQ(manager()->getUserList()->indexOf(nullptr), -1);
}

TEST_F(SocialManagerTest, ThePlayersRankFollowsTheScore) {
    // With no player, rank is -1 and level is 0.
    EXPECT_EQ(manager()->getMyRank(), -1);
    EXPECT_EQ(manager()->getMyLevel(), 0);
    EXPECT_EQ(manager()->getMe(), nullptr);
    addFriend("A", 900);
    addFriend("B", 500);
    TWLSocialUser* me = createOfflineTestPlayer("Me");
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(manager()->getMyRank(), 2) << "the player enters without a score";
    // An offline test player's record starts at level 1.
    EXPECT_EQ(manager()->getMyLevel(), 1);
    me->setCurrentScore(700);
    EXPECT_EQ(manager()->getMyRank(), 2) << "no rank is kept apart from the list";
    // updateMyRank re-places the player: 700 falls between 900 and 500, so the rank becomes 1.
    EXPECT_EQ(manager()->updateMyRank(), 1);
    me->setCurrentScore(900);
    EXPECT_EQ(manager()->updateMyRank(), 1) << "not ahead of an equal score";
    me->setCurrentScore(1000);
    // Only a score above 900 moves the player to rank 0.
    EXPECT_EQ(manager()->updateMyRank(), 0);
    EXPECT_EQ(ranking(), (Lines{"Me:1000", "A:900", "B:500"}));
}

TEST_F(SocialManagerTest, FriendsGoAndThePlayerStays) {
    TWLSocialUser* me = createOfflineTestPlayer("Me");
    TWLSocialUser* bob = addFriend("Bob", 10, 42);
    addFriend("Cid", 5, 43);
    EXPECT_EQ(manager()->findUserByMemberSeq(42), bob);
    EXPECT_EQ(manager()->findUserByMemberSeq(99), nullptr);
    // removeFriends keeps the player, while clearUsers removes everyone, the player included.
    manager()->removeFriends();
    EXPECT_EQ(ranking(), Lines{"Me:0"});
    EXPECT_EQ(manager()->getMe(), me);
    manager()->clearUsers();
    EXPECT_EQ(manager()->getMe(), nullptr);
    EXPECT_EQ(manager()->getUserList()->count(), 0);
}

TEST_F(SocialManagerTest, AFriendRefreshIsRefusedWhileOneIsAwaitedOrThePlayerIsNotIn) {
    EXPECT_FALSE(manager()->refreshFriends(1, nullptr)) << "no player";
    auto dummy = std::make_unique<VRKDummyLoginData>();
    dummy->setOwnAccount(true);
    manager()->createMe(std::move(dummy), nullptr);
    // A dummy player's record is not loaded by createMe, so a refresh is refused even though a
    // player exists.
    EXPECT_FALSE(manager()->getMe()->isRecordLoaded());
    EXPECT_FALSE(manager()->refreshFriends(1, nullptr)) << "the player's record is not in";

    manager()->clearUsers();
    createOfflineTestPlayer("Me");
    addFriend("Bob", 10);
    // Marking a request as pending by hand is enough to refuse a refresh, and the ranking is left
    // as it was.
    manager()->setFriendRequestPending(true);
    EXPECT_FALSE(manager()->refreshFriends(1, nullptr));
    EXPECT_EQ(ranking(), (Lines{"Bob:10", "Me:0"}));
    manager()->clearFriendRequestPending();
    // Once cleared, a refresh with 0 goes through.
    EXPECT_TRUE(manager()->refreshFriends(0, nullptr));
}

TEST_F(SocialManagerTest, TheLocalListGainsThePlayerOnceAndGivesTheOthersAsFriends) {
    createOfflineTestPlayer("Ann");
    engine::GEDictionary* holder = engine::GEDictionary::create();
    engine::GEArray* friends = manager()->loadFriendList(holder);
    EXPECT_EQ(friends->count(), 0u);
    // The holder receives the friend array under "friendList".
    EXPECT_EQ(holder->objectForKey("friendList"), friends);
    // The player's name is added to the stored list with a leading blank.
    EXPECT_EQ(userList(), " Ann");
    setUserList(" Ann");
    manager()->loadFriendList(nullptr);
    EXPECT_EQ(userList(), " Ann") << "found: nothing stored";

    setUserList("Ann Bob");
    // Bob's current and all-time scores are stored on the device under his name; his level reads 1
    // since none is stored.
    LocalPlayerNames::writeHighScore("Bob", LocalPlayerNames::kCurrentScoreSuffix, 300);
    LocalPlayerNames::writeHighScore("Bob", LocalPlayerNames::kAllTimeScoreSuffix, 800);
    EXPECT_EQ(namesOf(manager()->loadFriendList(nullptr)), Lines{"Bob lv1 300/800"});
    EXPECT_EQ(userList(), "Ann Bob");

    // The refresh puts them in the ranking.
    EXPECT_TRUE(manager()->refreshFriends(1, nullptr));
    EXPECT_EQ(ranking(), (Lines{"Bob:300", "Ann:0"}));
    EXPECT_TRUE(manager()->refreshFriends(1, nullptr));
    EXPECT_EQ(ranking(), (Lines{"Bob:300", "Ann:0"})) << "removed first, then added again";
}

TEST_F(SocialManagerTest, ANameWithBlanksOrMarkupIsFoundAgainAndTheListStaysReadable) {
    // An unrelated stored key, used to check that flushing and reloading keep other values.
    engine::GEUserDefault::sharedUserDefault()->setStringForKey("MyUserId_lv", "3");
    // A name with a blank, one with markup characters, and one starting with a digit.
    for (const std::string name : {"Ann Lee", "<Ann> & co", "9lives"}) {
        SCOPED_TRACE(name);
        manager()->clearUsers();
        setUserList("");
        createOfflineTestPlayer(name);
        for (int refresh = 0; refresh < 3; ++refresh) {
            EXPECT_EQ(manager()->loadFriendList(nullptr)->count(), 0u);
        }
        // Three loads still store the name once, and decoding gives it back whole.
        EXPECT_EQ(LocalPlayerNames::decodeList(userList()), Lines{name}) << "once: " << userList();
        ASSERT_TRUE(engine::GEUserDefault::sharedUserDefault()->flush());
        // Purging drops the in-memory defaults, so the next read comes from what flush wrote.
        engine::GEUserDefault::purgeSharedUserDefault();
        EXPECT_EQ(LocalPlayerNames::decodeList(userList()), Lines{name});
        EXPECT_EQ(engine::GEUserDefault::sharedUserDefault()->getStringForKey("MyUserId_lv"), "3");
    }
    // Another player sees that one as a friend, under the whole name.
    manager()->clearUsers();
    createOfflineTestPlayer("Bob");
    // Each round emptied the list before adding its own name, so only "9lives" is left for Bob to
    // see.
    EXPECT_EQ(namesOf(manager()->loadFriendList(nullptr)), Lines{"9lives lv1 0/0"});
}

TEST_F(SocialManagerTest, AListHoldingANameTwiceIsWrittenWithEachNameOnce) {
    setUserList("Bob Cid Bob Ann Cid");
    createOfflineTestPlayer("Ann");
    // The list "Bob Cid Bob Ann Cid" gives Bob and Cid once each, skipping the player Ann.
    EXPECT_EQ(namesOf(manager()->loadFriendList(nullptr)), (Lines{"Bob lv1 0/0", "Cid lv1 0/0"}));
    // The list is rewritten with each name once and the player last: " Bob Cid Ann".
    EXPECT_EQ(userList(), " Bob Cid Ann");
    setUserList("Bob Bob");
    // "Bob Bob" gives one friend and becomes " Bob Ann".
    EXPECT_EQ(manager()->loadFriendList(nullptr)->count(), 1u);
    EXPECT_EQ(userList(), " Bob Ann");
    // A player without a name adds no blank.
    manager()->clearUsers();
    setUserList(" Bob");
    createOfflineTestPlayer("");
    manager()->loadFriendList(nullptr);
    // An empty player name leaves " Bob" as it was.
    EXPECT_EQ(userList(), " Bob");
}

TEST_F(SocialManagerTest, FriendIdsGoToTheFriendsWithoutLoginData) {
    placePlayer(std::make_unique<VRKFacebookLoginData>(), 0);
    TWLSocialUser* anna = addFriend("Anna", 30, 11);
    TWLSocialUser* dummy = addFriend("Dummy", 20, 12);
    dummy->setLoginData(std::make_unique<VRKDummyLoginData>());
    TWLSocialUser* other = addFriend("Other", 10, 13);

    engine::GEArray* ids = engine::GEArray::create();
    // Ids for Anna (11) and for Dummy (12), a string that is not a record, and a second id for
    // Anna.
    ids->addObject(socialManagerRecord({{"memberSeq", "11"}, {"memberFbUid", "fb-11"}}));
    ids->addObject(socialManagerRecord({{"memberSeq", "12"}, {"memberFbUid", "fb-12"}}));
    ids->addObject(engine::GEString::create("not a record"));
    ids->addObject(socialManagerRecord({{"memberSeq", "11"}, {"memberFbUid", "fb-11b"}}));
    manager()->setFriendIdsRequestPending(true);
    manager()->applyMemberSeqs(ids);
    EXPECT_FALSE(manager()->isFriendIdsRequestPending());
    ASSERT_NE(anna->getLoginData(), nullptr);
    // Anna had no login data, so a social-network login data is made for her.
    EXPECT_EQ(anna->getLoginType(), VRKSocialLoginData::kLoginTypeFacebook);
    EXPECT_EQ(anna->getLoginData()->getSocialId(), "fb-11b") << "the last match stays";
    EXPECT_FALSE(anna->isMe());
    // Dummy already had login data, so the id for 12 leaves its dummy type.
    EXPECT_EQ(dummy->getLoginType(), VRKSocialLoginData::kLoginTypeDummy);
    EXPECT_EQ(other->getLoginData(), nullptr);

    manager()->setFriendIdsRequestPending(true);
    // A null id list also clears the pending flag.
    manager()->applyMemberSeqs(nullptr);
    EXPECT_FALSE(manager()->isFriendIdsRequestPending());
}

TEST_F(SocialManagerTest, TheEndOfARunReportsByTheKindOfPlayer) {
    using Report = TWLSocialManager::RunReport;
    EXPECT_EQ(manager()->onRunFinished(), Report::kNothing) << "no player";

    struct Case {
        // Captureless lambdas convert to this plain function pointer.
        std::unique_ptr<VRKSocialLoginData> (*make)();
        bool localMode;
        Report report;
    };
    const Case cases[] = {
        {[]() -> std::unique_ptr<VRKSocialLoginData> { return std::make_unique<VRKFacebookLoginData>(); }, false,
         Report::kAfterPlayAndScorePost},
        {[]() -> std::unique_ptr<VRKSocialLoginData> { return std::make_unique<VRKGuestLoginData>(); }, false,
         Report::kAfterPlay},
        // Offline play keeps local mode and posts nothing.
        {[]() -> std::unique_ptr<VRKSocialLoginData> { return std::make_unique<VRKFacebookLoginData>(); }, true,
         Report::kAfterPlay},
    };
    for (const Case& c : cases) {
        manager()->clearUsers();
        manager()->setLocalMode(c.localMode);
        // Each case places the player named "Me" with a score of 100.
        placePlayer(c.make(), 100);
        EXPECT_EQ(manager()->onRunFinished(), c.report);
    }
    EXPECT_EQ(LocalPlayerNames::readHighScore("Me", LocalPlayerNames::kAllTimeScoreSuffix), 0)
        << "a reported run keeps no score on the device";

    // A developer's test run in local mode keeps its scores on the device only.
    manager()->clearUsers();
    manager()->setLocalMode(true);
    VRKDebugConfig::getInstance()->useTestScenes = true;
    // The test player's score of 4200 is the one that must land on the device.
    createOfflineTestPlayer("Tester")->setCurrentScore(4200);
    EXPECT_EQ(manager()->onRunFinished(), Report::kNothing);
    // Nothing is reported, but 4200 is written as Tester's all-time score on the device.
    EXPECT_EQ(LocalPlayerNames::readHighScore("Tester", LocalPlayerNames::kAllTimeScoreSuffix), 4200);
}

TEST_F(SocialManagerTest, ADevelopersTestLoginReachesTheRequestsAsAPlayerNoServerKnows) {
    // Its record is made on the device: asking a server for its clock would
    // reach one that was never set.
    createOfflineTestPlayer("Dev");
    const std::optional<ServerPlayer> player = TWLHttpRequestManager::getInstance()->getPlayer();
    ASSERT_TRUE(player.has_value());
    // The player handed to the requests is marked offline and has level 1.
    EXPECT_TRUE(player->offline);
    EXPECT_EQ(player->level, 1);
}

TEST_F(SocialManagerTest, TheJellyStatsTheRequestsAndTheNotificationsSeeThePlayer) {
    TWLHttpRequestManager* requests = TWLHttpRequestManager::getInstance();
    // Clears any player left in the request manager, so the checks below start from none.
    requests->setPlayer(std::nullopt);
    EXPECT_FALSE(manager()->getNotificationPlayer().has_value());
    EXPECT_EQ(TWLJellyStatDataManager::getInstance()->getPlayerLevel(), 0);
    addFriend("Top", 900, 5);
    TWLSocialUser* me = placePlayer(std::make_unique<VRKGuestLoginData>(), 10);
    // The jelly stats read level 3 from the placed player's record.
    EXPECT_EQ(TWLJellyStatDataManager::getInstance()->getPlayerLevel(), 3);
    EXPECT_FALSE(requests->getPlayer().has_value()) << "read before it was the player";

    // A record read once it is the player reaches the requests.
    me->applyServerRecord(socialManagerRecord({{"nickName", "Me"}, {"lv", "3"}, {"memberSeq", "1"}, {"currentScore", "10"}}));
    ASSERT_TRUE(requests->getPlayer().has_value());
    EXPECT_EQ(requests->getPlayer()->memberSeq, 1);
    EXPECT_EQ(requests->getPlayer()->level, 3);
    EXPECT_FALSE(requests->getPlayer()->offline);

    const std::optional<NotificationPlayer> player = manager()->getNotificationPlayer();
    ASSERT_TRUE(player.has_value());
    EXPECT_EQ(player->memberSeq, 1);
    EXPECT_EQ(player->loginType, VRKSocialLoginData::kLoginTypeGuest);
    EXPECT_TRUE(player->recordRead);
    // Top's 900 is ahead of the player's 10, so the rank is 1 among two users.
    EXPECT_EQ(player->rank, 1);
    EXPECT_EQ(player->userCount, 2);
    // Adding two lives is seen at once in the notification player's life count.
    me->addLives(2);
    EXPECT_EQ(manager()->getNotificationPlayer()->lifeCount, 2);

    // A level up reaches the requests at once; a friend's does not.
    me->setLevel(4);
    EXPECT_EQ(requests->getPlayer()->level, 4);
    // A friend's level change leaves the requests' player at 4.
    addFriend("Low", 1, 6)->setLevel(9);
    EXPECT_EQ(requests->getPlayer()->level, 4);

    // Purging the manager clears the player that the jelly stats and the requests see.
    TWLSocialManager::purgeInstance();
    EXPECT_EQ(TWLJellyStatDataManager::getInstance()->getPlayerLevel(), 0);
    EXPECT_FALSE(requests->getPlayer().has_value()) << "nobody is logged in any more";
}

}  // namespace
