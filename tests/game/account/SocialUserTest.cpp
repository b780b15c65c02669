/*
 * Tests for TWLSocialUser: how a player or friend is built from server records, which values
 * survive a restart in the device's user defaults, and the rules for scores, currency, mailbox and
 * timers. Records are dictionaries of string values built by socialUserRecord. A test reaches the
 * user in one of three ways: by using it directly, by setting login data before applying the
 * record, or through an offline test login. Persistence is checked by purging the shared user
 * default so that the next read comes from the file. Tests that depend on time pin the clock with
 * setClock, and TearDown purges it again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/account/SocialNetworkFixture.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEUserDefault.h"
#include "game/account/LocalPlayerNames.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/VRKDummyLoginData.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/account/VRKOfflineTestLoginData.h"
#include "game/account/LocalUserRecord.h"
#include "game/account/VRKGuestLoginData.h"
#include "game/account/VRKMessengerLoginData.h"
#include "game/account/VRKOfflineLoginData.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/PlatformUserDefaults.h"
#include "game/net/TWLTimeManager.h"

using namespace VRKLibrary;

namespace {

// Every field goes in as a string object, numbers included, so the tests drive the user's own
// parsing of text such as "-4", "" or a 64-bit millisecond count.
engine::GEDictionary* socialUserRecord(const std::vector<std::pair<std::string, std::string>>& fields) {
    engine::GEDictionary* dictionary = engine::GEDictionary::create();
    for (const auto& field : fields) {
        dictionary->setObject(engine::GEString::create(field.second), field.first);
    }
    return dictionary;
}

// The fixture supplies the scheduler, secondsToMillis and userDefaultsGetInt. Tests that read
// time-based values pin the clock through setClock, and TearDown then drops it.
class SocialUserTest : public accounttest::SocialNetworkFixture {
protected:
    // The player of a developer's test login under the name.
    static std::unique_ptr<TWLSocialUser> offlineTestPlayer(const std::string& name) {
        // Login completes during the call with no callback, which is why the tests below can check
        // isRecordLoaded straight after this helper returns.
        auto loginData = std::make_unique<VRKOfflineTestLoginData>();
        loginData->setOwnAccount(true);
        loginData->setUserName(name.c_str());
        auto user = std::make_unique<TWLSocialUser>();
        user->login(std::move(loginData), nullptr);
        return user;
    }

    void TearDown() override {
        // Purging the time manager discards any server time setClock applied, so no later test
        // starts from a pinned clock.
        TWLTimeManager::purgeInstance();
        SocialNetworkFixture::TearDown();
    }

    // The server-corrected clock, standing still at the time.
    void setClock(double seconds) {
        TWLTimeManager* clock = TWLTimeManager::getInstance();
        // Taking the clock off the scheduler keeps it from advancing between the set and the
        // assertions, so computed waits come out exact.
        scheduler->unscheduleUpdateForTarget(clock);
        engine::GEDictionary* answer = socialUserRecord({{"timeMillis", std::to_string(secondsToMillis(seconds))},
                                               {"nextResetTime", "9000000000000"}});
        // A fatal gtest failure inside a void helper returns from the helper only; the calling
        // test runs on.
        ASSERT_TRUE(clock->applyServerTime(answer));
    }

    static std::size_t requestsSent() {
        TWLHttpRequestManager* requests = TWLHttpRequestManager::existingInstance();
        // With no request manager in existence, no request can have gone out, so the count is
        // zero.
        return requests != nullptr ? requests->getPendingCount() : 0;
    }
};

// Each choice is made on a temporary user that is destroyed at once, so only the store can carry
// it to the reader. The reader takes the kept 4 and 102 over its record's 1 and 101 only when both
// the login kind and the member number match. The fourth case, offline number 1 against guest
// number 1, shows that the number alone is not enough.
TEST_F(SocialUserTest, ARunnerPutInUseIsTakenOverTheRecordOfItsOwnAccountOnlyUntilARunReportsIt) {
    // The player as a record read leaves it: the record names runner 1 and pet 101.
    const auto readPlayer = [](bool offline, const char* memberSeq) {
        // Offline and guest login data both convert to this VRKPlainLoginData pointer, so one
        // lambda builds either kind.
        std::unique_ptr<VRKPlainLoginData> login;
        if (offline) {
            login = std::make_unique<VRKOfflineLoginData>();
        } else {
            login = std::make_unique<VRKGuestLoginData>();
        }
        login->setOwnAccount(true);
        auto user = std::make_unique<TWLSocialUser>();
        user->setLoginData(std::move(login));
        user->applyServerRecord(socialUserRecord(
            {{"memberSeq", memberSeq}, {"lastUsedCharacterSeq", "1"}, {"lastUsedPetSeq", "101"}}));
        return user;
    };
    struct Case {
        const char* name;
        bool chooserOffline;
        const char* chooserSeq;
        bool readerOffline;
        const char* readerSeq;
        bool kept;
    };
    const Case cases[] = {
        {"the same member started again", false, "900", false, "900", true},
        {"another member on this device", false, "900", false, "901", false},
        {"the offline player started again", true, "1", true, "1", true},
        {"a member of the offline player's number", true, "1", false, "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        readPlayer(c.chooserOffline, c.chooserSeq)->setLastUsedCharacterSeq(4);
        readPlayer(c.chooserOffline, c.chooserSeq)->setLastUsedPetSeq(102);
        // What the next start reads from the store's file.
        engine::GEUserDefault::purgeSharedUserDefault();
        std::unique_ptr<TWLSocialUser> reader = readPlayer(c.readerOffline, c.readerSeq);
        // When the choice is not kept, the record's own 1 and 101 are read back.
        EXPECT_EQ(reader->getLastUsedCharacterSeq(), c.kept ? 4 : 1);
        EXPECT_EQ(reader->getLastUsedPetSeq(), c.kept ? 102 : 101);
    }
    // A run reported the choice: the record holds it from then on.
    readPlayer(false, "900")->setLastUsedCharacterSeq(4);
    // Forgetting under member 901 leaves member 900's choice in place; forgetting under 900 lets
    // the record's 1 show again.
    readPlayer(false, "901")->forgetKeptChoice();
    EXPECT_EQ(readPlayer(false, "900")->getLastUsedCharacterSeq(), 4) << "another member's report";
    readPlayer(false, "900")->forgetKeptChoice();
    EXPECT_EQ(readPlayer(false, "900")->getLastUsedCharacterSeq(), 1);
}

TEST_F(SocialUserTest, TheCurrentScoreRaisesTheAllTimeHighScoreOnly) {
    TWLSocialUser user;
    // Only a score above the all-time high lifts it: 5000 sets it, 1200 leaves it at 5000, and
    // 7000 raises it to 7000.
    user.setCurrentScore(5000);
    EXPECT_EQ(user.getAllTimeHighScore(), 5000);
    user.setCurrentScore(1200);
    EXPECT_EQ(user.getCurrentScore(), 1200);
    EXPECT_EQ(user.getAllTimeHighScore(), 5000);
    user.setCurrentScore(7000);
    EXPECT_EQ(user.getCurrentScore(), 7000);
    EXPECT_EQ(user.getAllTimeHighScore(), 7000);
}

TEST_F(SocialUserTest, ScoresCompareByTheirDifference) {
    TWLSocialUser a;
    TWLSocialUser b;
    a.setCurrentScore(500);
    b.setCurrentScore(500);
    // compareScore(a, b) gives a's score minus b's, so 900 - 500 = 400 and the reverse gives -400.
    EXPECT_EQ(VRKSocialUser::compareScore(&a, &b), 0);
    a.setCurrentScore(900);
    EXPECT_EQ(VRKSocialUser::compareScore(&a, &b), 400);
    EXPECT_EQ(VRKSocialUser::compareScore(&b, &a), -400);
    // Far apart in sign: the order holds instead of overflowing.
    a.setCurrentScore(INT32_MAX);
    b.setCurrentScore(-5);
    EXPECT_GT(VRKSocialUser::compareScore(&a, &b), 0);
    EXPECT_LT(VRKSocialUser::compareScore(&b, &a), 0);
}

TEST_F(SocialUserTest, AUserWithoutLoginDataIsOfflineAndNotThePlayer) {
    // Without login data, the add methods simply sum onto zero. The maximum life count still reads
    // 5.
    TWLSocialUser user;
    EXPECT_TRUE(user.isOfflineUser());
    EXPECT_TRUE(user.isOfflineTestUser());
    EXPECT_FALSE(user.isMe());
    EXPECT_FALSE(user.hasLevel());
    EXPECT_EQ(user.getLoginType(), 0);
    EXPECT_EQ(user.getMaxLifeCount(), 5);
    user.addLives(-1);
    user.addGems(3);
    user.addCoins(-2);
    user.addExp(40);
    EXPECT_EQ(user.getLifeCount(), -1) << "no bound is applied";
    EXPECT_EQ(user.getGems(), 3);
    EXPECT_EQ(user.getCoins(), -2);
    EXPECT_EQ(user.getExp(), 40);
}

TEST_F(SocialUserTest, ARefreshWaitsForTheRecordAndForLoginData) {
    TWLSocialUser friendUser;
    // Neither refresh with no login data nor refreshSilently with dummy data loads a record, and
    // neither queues an HTTP request.
    friendUser.refresh(nullptr);
    friendUser.setLoginData(std::make_unique<VRKDummyLoginData>());
    friendUser.refreshSilently();
    EXPECT_FALSE(friendUser.isRecordLoaded());
    EXPECT_EQ(requestsSent(), 0u);

    // The offline test record is made at once; a refresh asks again (of nobody).
    std::unique_ptr<TWLSocialUser> player = offlineTestPlayer("Ann");
    ASSERT_TRUE(player->isRecordLoaded());
    player->refreshSilently();
    EXPECT_FALSE(player->isRecordLoaded());
    EXPECT_EQ(requestsSent(), 0u);
}

TEST_F(SocialUserTest, TheOfflineTestLoginIsCompleteAtOnceWithItsKeptScores) {
    // Scores written under the name with each suffix before login are what the offline test login
    // reads back. The other fields start at level 1 with five of five lives, and the stored member
    // number is 0.
    LocalPlayerNames::writeHighScore("Ann", LocalPlayerNames::kCurrentScoreSuffix, 1200);
    LocalPlayerNames::writeHighScore("Ann", LocalPlayerNames::kAllTimeScoreSuffix, 5000);
    std::unique_ptr<TWLSocialUser> ann = offlineTestPlayer("Ann");
    EXPECT_TRUE(ann->isRecordLoaded());
    EXPECT_TRUE(ann->isMe());
    EXPECT_EQ(ann->getNickName(), "Ann");
    EXPECT_EQ(ann->getLevel(), 1);
    EXPECT_EQ(ann->getLifeCount(), 5);
    EXPECT_EQ(ann->getMaxLifeCount(), 5);
    EXPECT_EQ(ann->getCurrentScore(), 1200);
    EXPECT_EQ(ann->getAllTimeHighScore(), 5000);
    EXPECT_EQ(ann->getGems(), 0);
    EXPECT_EQ(userDefaultsGetInt(TWLSocialUser::kUserMemberSeqKey, -1), 0);

    // A name with nothing written under it reads 0 for both scores.
    std::unique_ptr<TWLSocialUser> fresh = offlineTestPlayer("Nobody Yet");
    EXPECT_EQ(fresh->getCurrentScore(), 0);
    EXPECT_EQ(fresh->getAllTimeHighScore(), 0);
}

TEST_F(SocialUserTest, HighScoresAreKeptUnderTheNameForEveryName) {
    // The names hold a space, markup characters and a leading digit, so each must map to its own
    // store keys and read back intact. Setting 5000 and then 1200 leaves 5000 as the all-time
    // high. The second save replaces the current score with 1300 and keeps 5000.
    for (const std::string name : {"Ann", "Ann Lee", "<Ann & Bob>", "2Fast"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<TWLSocialUser> player = offlineTestPlayer(name);
        player->setCurrentScore(5000);
        player->setCurrentScore(1200);
        player->saveLocalHighScores();
        player->setCurrentScore(1300);
        player->saveLocalHighScores();
        // Read back from the file, as the next start would.
        engine::GEUserDefault::purgeSharedUserDefault();
        EXPECT_EQ(LocalPlayerNames::readHighScore(name, LocalPlayerNames::kCurrentScoreSuffix), 1300);
        EXPECT_EQ(LocalPlayerNames::readHighScore(name, LocalPlayerNames::kAllTimeScoreSuffix), 5000);
        // A new offline test login under the same name reads the saved all-time high from the
        // reloaded store.
        EXPECT_EQ(offlineTestPlayer(name)->getAllTimeHighScore(), 5000);
    }
    EXPECT_EQ(engine::GEUserDefault::sharedUserDefault()->getIntegerForKey("Ann_HighScoreCurrent"), 1300)
        << "a plain name keeps the key it always had";
}

TEST_F(SocialUserTest, AFriendRecordGivesTheFriendItsFieldsAndItsLoginKind) {
    struct Case {
        const char* platformType;
        int loginType;
    };
    // platformType picks the login kind: F gives 6, D gives 3, N gives 4, and an unknown or empty
    // letter gives 0. With kind 0 the social ID is not checked.
    for (const Case& c : {Case{"F", 6}, Case{"D", 3}, Case{"N", 4}, Case{"X", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.platformType);
        TWLSocialUser friendUser;
        friendUser.applyServerRecord(socialUserRecord({{"memberSeq", "77"},
                                             {"platformType", c.platformType},
                                             {"socialId", "sid-9"},
                                             {"nickName", "Bob"},
                                             {"lv", "12"},
                                             {"currentScore", "900"},
                                             {"lifeRestoredTime", "1717171717171"},
                                             {"characterCnt", ""},
                                             {"petCnt", "0"}}));
        EXPECT_TRUE(friendUser.isRecordLoaded());
        EXPECT_EQ(friendUser.getLoginType(), c.loginType);
        EXPECT_FALSE(friendUser.isMe());
        if (c.loginType != 0) {
            EXPECT_EQ(friendUser.getLoginData()->getSocialId(), "sid-9");
        }
        EXPECT_EQ(friendUser.getMemberSeq(), 77);
        EXPECT_EQ(friendUser.getNickName(), "Bob");
        EXPECT_EQ(friendUser.getLevel(), 12);
        EXPECT_EQ(friendUser.getCurrentScore(), 900);
        EXPECT_EQ(friendUser.getLifeRestoredTime(), INT64_C(1717171717171));
        EXPECT_EQ(friendUser.getMaxLifeCount(), 5);
        // Item 5 falls under kind 0. The empty characterCnt leaves that kind counted, while petCnt
        // "0" gives kind 1 zero.
        friendUser.getInventory()->addItem(5);
        EXPECT_EQ(friendUser.getInventory()->getKindCount(0), 1) << "an empty count keeps the counted one";
        EXPECT_EQ(friendUser.getInventory()->getKindCount(1), 0);
    }
    EXPECT_EQ(userDefaultsGetInt(TWLSocialUser::kUserMemberSeqKey, -1), -1) << "a friend's number is not stored";
}

// The offline player's record is the device's own, numbered 1: the next
// online start must still ask for the member the server gave this device.
TEST_F(SocialUserTest, TheOfflinePlayersRecordLeavesTheStoredMemberNumberAlone) {
    // The login data is marked as the player's own, so the record is read as the player's record,
    // which is the case where a guest's number is stored.
    const auto readAsPlayer = [](std::unique_ptr<VRKPlainLoginData> login, const char* memberSeq) {
        login->setOwnAccount(true);
        TWLSocialUser user;
        user.setLoginData(std::move(login));
        user.applyServerRecord(socialUserRecord({{"memberSeq", memberSeq}}));
    };
    readAsPlayer(std::make_unique<VRKGuestLoginData>(), "900");
    ASSERT_EQ(userDefaultsGetInt(TWLSocialUser::kUserMemberSeqKey, -1), 900);
    // The offline record's number 1 is read but does not overwrite the stored 900.
    readAsPlayer(std::make_unique<VRKOfflineLoginData>(), "1");
    EXPECT_EQ(userDefaultsGetInt(TWLSocialUser::kUserMemberSeqKey, -1), 900);
}

// In messenger mode, a friend's record is matched by friend_id against the player's friend lists,
// and the login kind is messenger whatever platformType says. m1 is in the playing list, so it
// takes its name and picture from that list rather than from the record. m2 is known but not
// playing, so it gets kWrongDataNickname and an empty picture.
TEST_F(SocialUserTest, OnTheMessengerPlatformAFriendIsKnownByItsFriendIdAndThePlayersFriendList) {
    const MessengerFriendList all = {{"m1", "Mia", "http://pictures.example/m1.png", ""}, {"m2", "Max", "", ""}};
    const MessengerFriendList playing = {all[0]};
    auto mine = std::make_unique<VRKMessengerLoginData>();
    mine->setOwnAccount(true);
    mine->onFriends(&all, &playing);
    // The player and its lists are set up before the mode switch and before any friend record is
    // read.
    TWLSocialManager::getInstance()->createMe(std::move(mine), nullptr);
    TWLAppConfig::setLoginPlatformMode(TWLAppConfig::kSocialPlatformModeMessenger);
    struct Case {
        const char* friendId;
        const char* nickName;
        const char* picture;
    };
    for (const Case& c : {Case{"m1", "Mia", "http://pictures.example/m1.png"},
                          Case{"m2", VRKMessengerLoginData::kWrongDataNickname, ""}}) {
        SCOPED_TRACE(c.friendId);
        TWLSocialUser friendUser;
        friendUser.applyServerRecord(socialUserRecord({{"memberSeq", "8"},
                                             {"friend_id", c.friendId},
                                             {"platformType", "F"},
                                             {"nickName", "from the record"},
                                             {"picture", "record.png"},
                                             {"friendInviteCount", "3"}}));
        EXPECT_EQ(friendUser.getLoginType(), VRKSocialLoginData::kLoginTypeMessenger);
        EXPECT_EQ(friendUser.getLoginData()->getSocialId(), c.friendId);
        EXPECT_FALSE(friendUser.getLoginData()->isOwnAccount());
        EXPECT_EQ(friendUser.getNickName(), c.nickName);
        EXPECT_EQ(friendUser.getPicture(), c.picture);
    }
    // This restores platform mode 1 so later tests do not run in messenger mode. No ASSERT
    // precedes it, so a failed expectation still reaches this line.
    TWLAppConfig::setLoginPlatformMode(1);
}

TEST_F(SocialUserTest, APlayersRecordFillsEveryFieldAndKeepsSixtyFourBitTimes) {
    auto loginData = std::make_unique<VRKGuestLoginData>();
    loginData->setOwnAccount(true);
    TWLSocialUser me;
    me.setLoginData(std::move(loginData));
    // Items 3 and 4 give kind 0 a counted value of 2, which the empty characterCnt below leaves in
    // place, while petCnt 6 sets kind 1.
    me.getInventory()->addItem(3);
    me.getInventory()->addItem(4);
    // readRecord on the player's own guest data fills every field, stores member number 4321, and
    // turns notifications on from receiveFriendPassedNotification "1".
    me.readRecord(socialUserRecord({{"memberSeq", "4321"},
                          {"gem", "17"},
                          {"coin", "2500"},
                          {"lv", "12"},
                          {"exp", "3100"},
                          {"currentScore", "88000"},
                          {"allTimeHighScore", "120000"},
                          {"mailBoxCount", "3"},
                          {"lifeCount", "4"},
                          {"lastUsedCharacterSeq", "5"},
                          {"lastUsedPetSeq", "107"},
                          {"lastUsedMagicItemSeq1", "201"},
                          {"lastUsedMagicItemSeq2", "202"},
                          {"lastUsedMagicItemSeq3", "203"},
                          {"lifeRestoredTime", "1717171717171"},
                          {"lifeRequestTimestamp", "1717171000000"},
                          {"lastGetGemRewardTime", "9007199254740993"},
                          {"receiveFriendPassedNotification", "1"},
                          {"characterCnt", ""},
                          {"petCnt", "6"},
                          {"nickName", "Ann"},
                          {"picture", "http://pictures.example/ann.png"}}));
    EXPECT_TRUE(me.isRecordLoaded());
    EXPECT_EQ(me.getMemberSeq(), 4321);
    EXPECT_EQ(me.getGems(), 17);
    EXPECT_EQ(me.getCoins(), 2500);
    EXPECT_EQ(me.getLevel(), 12);
    EXPECT_EQ(me.getExp(), 3100);
    EXPECT_EQ(me.getCurrentScore(), 88000);
    EXPECT_EQ(me.getAllTimeHighScore(), 120000);
    EXPECT_EQ(me.getMailBoxCount(), 3);
    EXPECT_EQ(me.getLifeCount(), 4);
    EXPECT_EQ(me.getMaxLifeCount(), 5);
    EXPECT_EQ(me.getLastUsedCharacterSeq(), 5);
    EXPECT_EQ(me.getLastUsedPetSeq(), 107);
    EXPECT_EQ(me.getLastUsedMagicItemSeq1(), 201);
    EXPECT_EQ(me.getLastUsedMagicItemSeq2(), 202);
    EXPECT_EQ(me.getLastUsedMagicItemSeq3(), 203);
    EXPECT_EQ(me.getLifeRestoredTime(), INT64_C(1717171717171));
    EXPECT_EQ(me.getLifeRequestTimestamp(), INT64_C(1717171000000));
    // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so only integer parsing
    // returns it unchanged.
    EXPECT_EQ(me.getLastGetGemRewardTime(), INT64_C(9007199254740993)) << "no detour through a double";
    EXPECT_EQ(me.getNickName(), "Ann");
    EXPECT_EQ(me.getPicture(), "http://pictures.example/ann.png");
    EXPECT_EQ(me.getInventory()->getKindCount(0), 2) << "an empty character count keeps the counted one";
    EXPECT_EQ(me.getInventory()->getKindCount(1), 6);
    EXPECT_EQ(userDefaultsGetInt(TWLSocialUser::kUserMemberSeqKey, -1), 4321);
    EXPECT_TRUE(TWLNotificationManager::getInstance()->areNotificationsEnabled());
    // Only the messenger platform's players read these.
    EXPECT_EQ(me.getLastWeeklyScore(), 0);
    EXPECT_EQ(me.getFriendInviteCount(), 0);

    // The next record follows its own notification switch and empties what it lacks.
    me.readRecord(socialUserRecord({{"memberSeq", "4321"}, {"receiveFriendPassedNotification", "0"}, {"characterCnt", "0"}}));
    EXPECT_FALSE(TWLNotificationManager::getInstance()->areNotificationsEnabled());
    // characterCnt "0" stores zero for kind 0, but the absent petCnt leaves kind 1 at 6 rather
    // than emptying it.
    EXPECT_EQ(me.getInventory()->getKindCount(0), 0);
    EXPECT_EQ(me.getInventory()->getKindCount(1), 6);
    EXPECT_EQ(me.getCoins(), 0);
    EXPECT_EQ(me.getLifeRestoredTime(), 0);
    EXPECT_EQ(me.getNickName(), "");
    // A guest's record is not the device's offline record.
    EXPECT_EQ(getLocalUserValue(kMyUserKey, "lv"), "");
    // kAlreadyLoginUserKey also stays false after a guest's record.
    EXPECT_FALSE(engine::GEUserDefault::sharedUserDefault()->getBoolForKey(kAlreadyLoginUserKey, false));
}

TEST_F(SocialUserTest, ANegativeMailboxCountReadsAsNone) {
    TWLSocialUser friendUser;
    // Both the record's "-4" and a direct set of -1 read back as 0.
    friendUser.applyServerRecord(socialUserRecord({{"mailBoxCount", "-4"}}));
    EXPECT_EQ(friendUser.getMailBoxCount(), 0);
    friendUser.setMailBoxCount(-1);
    EXPECT_EQ(friendUser.getMailBoxCount(), 0);
}

TEST_F(SocialUserTest, OnlyCoinsAndGemsPay) {
    TWLSocialUser user;
    // With 300 coins and 7 gems, buy type 1 is checked against coins and buy type 2 against gems.
    // Each is affordable up to and including the balance.
    user.applyServerRecord(socialUserRecord({{"coin", "300"}, {"gem", "7"}}));
    struct Case {
        int buyType;
        int price;
        bool affordable;
    };
    const Case cases[] = {
        {1, 300, true}, {1, 301, false}, {1, 0, true},  {2, 7, true},  {2, 8, false},
        // A currency the game does not know pays for nothing, not even for free.
        {0, 0, false},  {0, 1, false},   {3, 0, false}, {3, 2, false}, {-1, -5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.buyType) + " " + std::to_string(c.price));
        EXPECT_EQ(user.canAfford(c.buyType, c.price), c.affordable);
    }
    TWLSocialUser broke;
    // A user with no record has 0 coins, and a price of 0 still passes.
    EXPECT_TRUE(broke.canAfford(1, 0)) << "no coins still pay for what is free";
}

TEST_F(SocialUserTest, TheLifeSendWaitAndTheWeeklyGemRewardCountFromTheRecordsTimes) {
    // The clock is pinned at 1800000000 s. The life request stamp is 1000 s earlier, leaving 2600
    // s to wait. The gem stamp is exactly 604800000 ms, that is seven days, earlier.
    setClock(1800000000.0);
    TWLSocialUser friendUser;
    friendUser.applyServerRecord(socialUserRecord({{"lifeRequestTimestamp", "1799999000000"},
                                         {"lastGetGemRewardTime", std::to_string(INT64_C(1800000000000) - 604800000)}}));
    EXPECT_DOUBLE_EQ(friendUser.getLifeRequestCooldown(), 2600.0);
    EXPECT_FALSE(friendUser.isGemRewardDue()) << "exactly seven days is not more than seven days";
    // One second later, the seven days are exceeded.
    setClock(1800000001.0);
    EXPECT_TRUE(friendUser.isGemRewardDue());
    // At 3600 s after the pin, 4600 s have passed since the request stamp, so the cooldown has
    // gone negative.
    setClock(1800003600.0);
    EXPECT_LT(friendUser.getLifeRequestCooldown(), 0.0);

    // A user with no record has stamps of 0. Against a clock near 1.8e9 s, its cooldown is deeply
    // negative and the reward is due.
    TWLSocialUser never;
    EXPECT_LT(never.getLifeRequestCooldown(), -1700000000.0) << "a stamp of 0 is long past";
    EXPECT_TRUE(never.isGemRewardDue());
}

}  // namespace
