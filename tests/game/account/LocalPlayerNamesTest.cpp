/*
 * Tests the text forms LocalPlayerNames uses for player names on the device. One form is a
 * whitespace-separated name list with percent escapes; the other is a per-name high-score key in
 * the shared user-default store. The list tests round-trip names through encodeList and decodeList
 * and pin how older, unescaped lists still read. The key tests show which names keep the plain
 * "<name>_<suffix>" key and which get an encoded one, and the score tests write and read through
 * those keys across a reload of the store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/account/SocialNetworkFixture.h"
#include "game/account/LocalPlayerNames.h"

using VRKLibrary::LocalPlayerNames;
using Names = std::vector<std::string>;

namespace {

TEST(LocalPlayerNamesTest, NamesComeBackFromTheListAsTheyWere) {
    const Names names = {"Ann", "Ann Lee", "<b>&amp;", "7even", "Zoë", "100%", "tab\there", "new\nline"};
    const std::string text = LocalPlayerNames::encodeList(names);
    // Tabs and newlines inside names are escaped, so the only separators left are the spaces
    // between names.
    EXPECT_EQ(text.find_first_of("\t\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Ann Lee"), std::string::npos) << text;
    EXPECT_EQ(LocalPlayerNames::decodeList(text), names);
    // A space becomes %20 and a literal '%' becomes %25, which keeps a stored '%' from being read
    // back as an escape.
    EXPECT_EQ(LocalPlayerNames::escapeName("Ann Lee"), "Ann%20Lee");
    EXPECT_EQ(LocalPlayerNames::escapeName("100%"), "100%25");
}

TEST(LocalPlayerNamesTest, OldListsReadAsBeforeAndEachNameIsWrittenOnce) {
    // Runs of spaces or tabs split names, and leading or trailing ones are ignored; an empty list
    // reads as no names.
    EXPECT_EQ(LocalPlayerNames::decodeList(" Ann  Bob\tCid "), (Names{"Ann", "Bob", "Cid"}));
    EXPECT_EQ(LocalPlayerNames::decodeList(""), Names{});
    // A '%' that starts no escape stays.
    EXPECT_EQ(LocalPlayerNames::decodeList("50% %zz %4"), (Names{"50%", "%zz", "%4"}));
    // Duplicates and empty names are dropped, keeping first occurrences in order. Each name is
    // written after a space, hence the leading one.
    EXPECT_EQ(LocalPlayerNames::encodeList({"Ann", "Bob", "Ann", "", "Bob"}), " Ann Bob");
}

TEST(LocalPlayerNamesTest, OnlyPlainNamesKeepTheirOldKeys) {
    struct Case {
        const char* name;
        const char* key;
    };
    // Names made of letters, digits, '_', '.' and '-' keep the name-first key. A space, other
    // symbols, a leading digit or an empty name puts the suffix first, followed by an encoded form
    // of the name.
    const Case cases[] = {
        {"Ann", "Ann_HighScoreCurrent"},
        {"_x.y-z9", "_x.y-z9_HighScoreCurrent"},
        {"Ann Lee", "HighScoreCurrent_416E6E204C6565"},
        {"7even", "HighScoreCurrent_376576656E"},
        {"<&", "HighScoreCurrent_3C26"},
        {"", "HighScoreCurrent_"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalPlayerNames::highScoreKey(c.name, LocalPlayerNames::kCurrentScoreSuffix), c.key) << c.name;
    }
    // An encoded key never ends like a plain one, whatever the name.
    EXPECT_EQ(LocalPlayerNames::highScoreKey("e", LocalPlayerNames::kAllTimeScoreSuffix), "e_HighScoreAllTime");
    EXPECT_EQ(LocalPlayerNames::highScoreKey("e e", LocalPlayerNames::kAllTimeScoreSuffix),
              "HighScoreAllTime_652065");
}

class LocalPlayerScoresTest : public accounttest::SocialNetworkFixture {};

TEST_F(LocalPlayerScoresTest, ScoresOfEveryNameSurviveARestartOfTheStore) {
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    store->setStringForKey("MyUserId_nickName", "You");
    const Names names = {"Ann", "Ann Lee", "<b>", "1st & best"};
    int score = 100;
    for (const std::string& name : names) {
        LocalPlayerNames::writeHighScore(name, LocalPlayerNames::kCurrentScoreSuffix, score++);
    }
    // Flushes and purges the shared store so the reads below come from the saved file.
    ASSERT_TRUE(store->flush());
    engine::GEUserDefault::purgeSharedUserDefault();
    score = 100;
    for (const std::string& name : names) {
        EXPECT_EQ(LocalPlayerNames::readHighScore(name, LocalPlayerNames::kCurrentScoreSuffix), score++) << name;
    }
    EXPECT_EQ(engine::GEUserDefault::sharedUserDefault()->getStringForKey("MyUserId_nickName"), "You");
    // A name with no stored score reads as 0.
    EXPECT_EQ(LocalPlayerNames::readHighScore("Nobody", LocalPlayerNames::kCurrentScoreSuffix), 0);
}

TEST_F(LocalPlayerScoresTest, AScoreUnderTheOldKeyOfANameBeyondAsciiIsStillRead) {
    // Stores written before names were encoded took such a name as it was.
    engine::GEUserDefault::sharedUserDefault()->setIntegerForKey("Zoë_HighScoreAllTime", 4321);
    EXPECT_EQ(LocalPlayerNames::readHighScore("Zoë", LocalPlayerNames::kAllTimeScoreSuffix), 4321);
    // This write comes after the old key was read, and the next read returns the new value.
    LocalPlayerNames::writeHighScore("Zoë", LocalPlayerNames::kAllTimeScoreSuffix, 5000);
    EXPECT_EQ(LocalPlayerNames::readHighScore("Zoë", LocalPlayerNames::kAllTimeScoreSuffix), 5000);
}

}  // namespace
