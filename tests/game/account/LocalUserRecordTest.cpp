/*
 * Tests the player's record on the device: the per-user fields kept in the shared user-default
 * store under kMyUserKey. initLocalUserRecord writes them first, then saveMyLocalUserInfo and
 * reads of the own social-network player's server record update them. The local helpers build
 * server-style records as dictionaries of strings and reload the store from its file before
 * reading, so each test checks what the next start would see. The flag under kAlreadyLoginUserKey
 * shows whether the device has held a logged-in player.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/account/SocialNetworkFixture.h"
#include "tests/support/FileReplacements.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEUserDefault.h"
#include "game/account/LocalUserRecord.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/account/VRKOfflineLoginData.h"

using namespace VRKLibrary;

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

engine::GEUserDefault* store() {
    return engine::GEUserDefault::sharedUserDefault();
}

// The record's fields as the next start reads them from the store's file.
Fields storedRecord() {
    // Purging the shared store makes the following reads load it again from its file.
    engine::GEUserDefault::purgeSharedUserDefault();
    Fields fields;
    // The tests index into this order: 0 name, 1 level, 2 all-time score, 3 lives, 4 picture, 6
    // current score.
    for (const char* field :
         {"nickName", "lv", "allTimeHighScore", "lifeCount", "picture", "lifeRestoredTime", "currentScore"}) {
        fields.emplace_back(field, getLocalUserValue(kMyUserKey, field));
    }
    return fields;
}

engine::GEDictionary* record(const Fields& fields) {
    engine::GEDictionary* dictionary = engine::GEDictionary::create();
    for (const auto& field : fields) {
        // Each value is stored as a string object under its field name, as a server answer would
        // carry it.
        dictionary->setObject(engine::GEString::create(field.second), field.first);
    }
    return dictionary;
}

using LocalUserRecordTest = accounttest::SocialNetworkFixture;

TEST_F(LocalUserRecordTest, TheFirstStartWritesTheFirstValuesOnce) {
    // A field that was never written reads as an empty string.
    EXPECT_EQ(getLocalUserValue(kMyUserKey, "nickName"), "") << "a field never written";
    // Counts replacements of the store's file in its folder, so the test can see how many writes a
    // call makes.
    testsupport::FileReplacements writes(
        std::filesystem::path(engine::GEUserDefault::getXMLFilePath()).parent_path().string(),
        engine::GEUserDefault::kFileName);
    ASSERT_TRUE(writes.watching());
    initLocalUserRecord();
    // The values and the user key that says they are there, in one write: a
    // start that ends before it leaves no record that no later start fills.
    EXPECT_EQ(writes.count(), 1);
    // Defaults of a first start: name "You", level 1, five lives, picture "no-image", and zero for
    // both scores and the restore time.
    EXPECT_EQ(storedRecord(), (Fields{{"nickName", "You"},
                                      {"lv", "1"},
                                      {"allTimeHighScore", "0"},
                                      {"lifeCount", "5"},
                                      {"picture", "no-image"},
                                      {"lifeRestoredTime", "0"},
                                      {"currentScore", "0"}}));
    // The last user id names the local player's key, and a plain first start does not set the
    // login flag.
    EXPECT_EQ(store()->getStringForKey(kLastUserIdKey, ""), "MyUserId");
    EXPECT_EQ(store()->getStringForKey(kAlreadyLoginUserKey, "<absent>"), "<absent>");

    // Offline play spent lives meanwhile; the next start keeps them.
    setLocalUserValue(kMyUserKey, "lifeCount", "2");
    // A second start finds the record already there and leaves its values alone.
    initLocalUserRecord();
    EXPECT_EQ(getLocalUserValue(kMyUserKey, "lifeCount"), "2");
    EXPECT_EQ(getLocalUserValue(kMyUserKey, "nickName"), "You");
    EXPECT_EQ(getLocalUserValue("Other", "lifeCount"), "") << "fields belong to their user key";
}

TEST_F(LocalUserRecordTest, SavingThePlayersInfoMarksTheDeviceAsLoggedInBefore) {
    initLocalUserRecord();
    // The arguments in order are level, name, all-time score, picture and current score; lives and
    // restore time keep their start values.
    saveMyLocalUserInfo("12", "Ann", "5000", "http://pictures.example/ann.png", "1200");
    const Fields stored = storedRecord();
    EXPECT_EQ(stored, (Fields{{"nickName", "Ann"},
                              {"lv", "12"},
                              {"allTimeHighScore", "5000"},
                              {"lifeCount", "5"},
                              {"picture", "http://pictures.example/ann.png"},
                              {"lifeRestoredTime", "0"},
                              {"currentScore", "1200"}}));
    // Saving the info sets the logged-in flag.
    EXPECT_TRUE(store()->getBoolForKey(kAlreadyLoginUserKey, false));
}

// The social-network player's record is kept on the device as the player
// has it after the read: a later offline game shows the new name.
TEST_F(LocalUserRecordTest, EachSocialNetworkRecordReadKeepsTheRecordItBrought) {
    initLocalUserRecord();
    auto loginData = std::make_unique<VRKFacebookLoginData>();
    loginData->setOwnAccount(true);
    TWLSocialUser me;
    me.setLoginData(std::move(loginData));
    me.readRecord(record({{"memberSeq", "77"},
                          {"lv", "12"},
                          {"nickName", "Ann"},
                          {"picture", "http://pictures.example/ann.png"},
                          {"currentScore", "300"},
                          {"allTimeHighScore", "900"}}));
    Fields stored = storedRecord();
    EXPECT_EQ(stored[0], (std::pair<std::string, std::string>{"nickName", "Ann"})) << "not the empty name held before";
    EXPECT_EQ(stored[1].second, "12");
    EXPECT_EQ(stored[2].second, "900");
    EXPECT_EQ(stored[4].second, "http://pictures.example/ann.png");
    EXPECT_EQ(stored[6].second, "300");
    EXPECT_TRUE(store()->getBoolForKey(kAlreadyLoginUserKey, false));

    // This second record has no picture, so the stored picture becomes empty rather than keeping
    // the earlier one.
    me.readRecord(record({{"memberSeq", "77"}, {"lv", "13"}, {"nickName", "Ann Lee"}, {"currentScore", "400"}}));
    stored = storedRecord();
    EXPECT_EQ(stored[0].second, "Ann Lee");
    EXPECT_EQ(stored[1].second, "13");
    EXPECT_EQ(stored[4].second, "");
    EXPECT_EQ(stored[3].second, "5") << "lives stay the offline server's";
}

TEST_F(LocalUserRecordTest, OtherPlayersAndFriendsLeaveTheDevicesRecordAlone) {
    initLocalUserRecord();
    auto offline = std::make_unique<VRKOfflineLoginData>();
    offline->setOwnAccount(true);
    TWLSocialUser me;
    me.setLoginData(std::move(offline));
    // An own player with offline login data reads a record without writing it to the device.
    me.readRecord(record({{"lv", "9"}, {"nickName", "Offline"}}));
    TWLSocialUser socialFriend;
    // A friend's record comes through applyServerRecord with no login data set, so it also writes
    // nothing.
    socialFriend.applyServerRecord(record({{"lv", "8"}, {"nickName", "Bob"}, {"platformType", "F"}}));
    EXPECT_EQ(getLocalUserValue(kMyUserKey, "nickName"), "You");
    EXPECT_EQ(getLocalUserValue(kMyUserKey, "lv"), "1");
    // Neither read sets the logged-in flag.
    EXPECT_FALSE(store()->getBoolForKey(kAlreadyLoginUserKey, false));
}

}  // namespace
