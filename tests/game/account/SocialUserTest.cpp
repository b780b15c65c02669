#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/account/SocialNetworkFixture.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "game/account/LocalPlayerNames.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/VRKDummyLoginData.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/account/VRKOfflineTestLoginData.h"
#include "game/foundation/PlatformUserDefaults.h"

using namespace VRKLibrary;

namespace {

engine::GEDictionary* record(const std::vector<std::pair<std::string, std::string>>& fields) {
    engine::GEDictionary* dictionary = engine::GEDictionary::create();
    for (const auto& field : fields) {
        dictionary->setObject(engine::GEString::create(field.second), field.first);
    }
    return dictionary;
}

class SocialUserTest : public accounttest::SocialNetworkFixture {
protected:
    // The player of a developer's test login under the name.
    static std::unique_ptr<TWLSocialUser> offlineTestPlayer(const std::string& name) {
        auto loginData = std::make_unique<VRKOfflineTestLoginData>();
        loginData->setOwnAccount(true);
        loginData->setUserName(name.c_str());
        auto user = std::make_unique<TWLSocialUser>();
        user->login(std::move(loginData), nullptr);
        return user;
    }

    static std::size_t requestsSent() {
        TWLHttpRequestManager* requests = TWLHttpRequestManager::existingInstance();
        return requests != nullptr ? requests->getPendingCount() : 0;
    }
};

TEST_F(SocialUserTest, TheCurrentScoreRaisesTheAllTimeHighScoreOnly) {
    TWLSocialUser user;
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

    std::unique_ptr<TWLSocialUser> fresh = offlineTestPlayer("Nobody Yet");
    EXPECT_EQ(fresh->getCurrentScore(), 0);
    EXPECT_EQ(fresh->getAllTimeHighScore(), 0);
}

TEST_F(SocialUserTest, HighScoresAreKeptUnderTheNameForEveryName) {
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
    for (const Case& c : {Case{"F", 6}, Case{"D", 3}, Case{"N", 4}, Case{"X", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.platformType);
        TWLSocialUser friendUser;
        friendUser.applyServerRecord(record({{"memberSeq", "77"},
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
        friendUser.getInventory()->addItem(5);
        EXPECT_EQ(friendUser.getInventory()->getKindCount(0), 1) << "an empty count keeps the counted one";
        EXPECT_EQ(friendUser.getInventory()->getKindCount(1), 0);
    }
    EXPECT_EQ(userDefaultsGetInt(TWLSocialUser::kUserMemberSeqKey, -1), -1) << "a friend's number is not stored";
}

}  // namespace
