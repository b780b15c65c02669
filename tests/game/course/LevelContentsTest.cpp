/*
 * Checks the level contents manager. It reads each level's Exp, BonusScore, Reward_Gem and
 * Reward_Coin from a table keyed by level names and gives zero for absent levels or fields. It
 * computes the highest level once and keeps it, and it skips a repeat load unless that load is
 * forced. levels() builds a table whose values are simple multiples of the level, so every
 * expected number can be worked out from the level itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/course/CourseTestSupport.h"
#include "game/course/TWLLevelContentsDataManager.h"
#include "tests/support/GameState.h"

using VRKLibrary::TWLLevelContentsDataManager;

namespace {

// Level n gets Exp n x 100, BonusScore n x 10, one gem on every fifth level, and Reward_Coin n x
// 50 written as a quoted string. Level 30 thus reads 1500 coins, which shows the string is read as
// a number.
std::string levels(int first, int last) {
    std::string text = "{";
    for (int level = first; level <= last; ++level) {
        text += (level == first ? "\"" : ", \"") + std::to_string(level) + "\": {\"Exp\": " +
                std::to_string(level * 100) + ", \"BonusScore\": " + std::to_string(level * 10) +
                ", \"Reward_Gem\": " + std::to_string(level % 5 == 0 ? 1 : 0) + ", \"Reward_Coin\": \"" +
                std::to_string(level * 50) + "\"}";
    }
    return text + "}";
}

class LevelContentsTest : public coursetest::BundleTest {
protected:
    void TearDown() override {
        testsupport::forgetSingletons<TWLLevelContentsDataManager>();
        BundleTest::TearDown();
    }
    TWLLevelContentsDataManager* contents() { return TWLLevelContentsDataManager::getInstance(); }
};

TEST_F(LevelContentsTest, FieldsOfALevel) {
    ship(TWLLevelContentsDataManager::kFileName, levels(1, 30));
    contents()->loadData();
    EXPECT_EQ(contents()->getExp(7), 700);
    EXPECT_EQ(contents()->getBonusScore(7), 70);
    EXPECT_EQ(contents()->getRewardGem(10), 1);
    EXPECT_EQ(contents()->getRewardGem(11), 0);
    EXPECT_EQ(contents()->getRewardCoin(30), 1500);
    EXPECT_EQ(contents()->getMaxLevel(), 30);
}

// Querying absent, zero, negative or far-off levels must add no entries, so the maximum is still
// 30 afterwards.
TEST_F(LevelContentsTest, AnAbsentLevelReadsZeroAndNeverBecomesALevel) {
    ship(TWLLevelContentsDataManager::kFileName, levels(1, 30));
    contents()->loadData();
    for (int level : {31, 0, -1, 1000}) {
        EXPECT_EQ(contents()->getExp(level), 0) << level;
        EXPECT_EQ(contents()->getRewardCoin(level), 0) << level;
    }
    EXPECT_EQ(contents()->getMaxLevel(), 30) << "the level-up stops at the table's last level";
}

TEST_F(LevelContentsTest, TheMaximumIsComputedOnce) {
    ship(TWLLevelContentsDataManager::kFileName, levels(1, 30));
    contents()->loadData();
    EXPECT_EQ(contents()->getMaxLevel(), 30);
    EXPECT_EQ(contents()->getExp(31), 0);
    EXPECT_EQ(contents()->getMaxLevel(), 30);
    // A later load adds levels but leaves the cached maximum.
    ship(TWLLevelContentsDataManager::kFileName, levels(31, 40));
    contents()->loadData();
    EXPECT_EQ(contents()->getExp(40), 4000);
    EXPECT_EQ(contents()->getExp(5), 500);
    // Level 40 can be read, yet the maximum stays at the 30 found by the first query.
    EXPECT_EQ(contents()->getMaxLevel(), 30);
}

TEST_F(LevelContentsTest, ALoadThatMayBeSkippedReadsOnlyOnce) {
    ship(TWLLevelContentsDataManager::kFileName, levels(1, 3));
    // A load that may be skipped reads the file only when nothing has been loaded yet, so the
    // second such call leaves the table as it was.
    contents()->loadData(false);
    EXPECT_EQ(contents()->getExp(2), 200);
    ship(TWLLevelContentsDataManager::kFileName, R"({"2": {"Exp": 7}, "4": {"Exp": 9}})");
    contents()->loadData(false);
    EXPECT_EQ(contents()->getExp(2), 200);
    EXPECT_EQ(contents()->getExp(4), 0);
    // A forced load reads the file again, over what the table holds.
    contents()->loadData(true);
    EXPECT_EQ(contents()->getExp(2), 7);
    EXPECT_EQ(contents()->getExp(4), 9);
    // Level 3 keeps its old value because the forced read only replaces or adds the levels that
    // the new file names.
    EXPECT_EQ(contents()->getExp(3), 300);
}

TEST_F(LevelContentsTest, NamesAreLevelsInDecimalText) {
    ship(TWLLevelContentsDataManager::kFileName,
         R"({"007": {"Exp": 5}, "3": {"Exp": 9, "BonusScore": 2}, "x": {"Exp": 1}})");
    contents()->loadData();
    EXPECT_EQ(contents()->getExp(7), 0);
    EXPECT_EQ(contents()->getRewardCoin(3), 0);  // the field is missing
    EXPECT_EQ(contents()->getBonusScore(3), 2);
    EXPECT_EQ(contents()->getMaxLevel(), 7);
}

TEST_F(LevelContentsTest, WithoutTheFileEverythingIsZero) {
    // No file is shipped, so the load finds nothing and every getter, the maximum included, reads
    // zero.
    contents()->loadData();
    EXPECT_EQ(contents()->getExp(1), 0);
    EXPECT_EQ(contents()->getBonusScore(1), 0);
    EXPECT_EQ(contents()->getMaxLevel(), 0);
}

}  // namespace
