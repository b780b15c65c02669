/*
 * Tests the jelly stat table manager against a JSON table shipped through the bundle fixture.
 * jelly writes one record with three stage levels and scores 10, 20 and 30, and the table holds
 * seven records, including an id 0 that is never found. Tests load the table, then check parsing,
 * level-to-stage lookup, selection, unlock queries and reloading. TearDown forgets the manager
 * singleton so no test sees another's data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/course/CourseTestSupport.h"
#include "tests/game/course/PlayDataDouble.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "tests/support/GameState.h"

using coursetest::loggedLines;
using VRKLibrary::TWLJellyStatData;
using VRKLibrary::TWLJellyStatDataManager;

namespace {

// A stage with required level 0 is dropped unless it is stage 0; every record shares the key, item
// value and description.
std::string jelly(int id, int req0, int req1, int req2, const std::string& key = "bean_") {
    return "\"" + std::to_string(id) + R"(": {"JellyName": "jelly )" + std::to_string(id) +
           R"(", "ResourceKeyString": ")" + key + R"(", "ItemValue": "3000", "ReqLevel_0": )" + std::to_string(req0) +
           R"(, "Score_0": 10, "ReqLevel_1": )" + std::to_string(req1) + R"(, "Score_1": 20, "ReqLevel_2": )" +
           std::to_string(req2) + R"(, "Score_2": 30, "UnlockedDescription": "new"})";
}

const std::string kJellyStatDataTable = "{" + jelly(501, 1, 5, 0) + "," + jelly(502, 3, 8, 0) + "," + jelly(401, 0, 12, 20) + "," +
                           jelly(402, 0, 10, 20) + "," + jelly(403, 1, 0, 0) + "," + jelly(504, 4, 0, 0) + "," +
                           jelly(0, 1, 0, 0) + "}";

class JellyStatDataTest : public coursetest::BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        ship(TWLJellyStatDataManager::kFileName, kJellyStatDataTable);
    }
    void TearDown() override {
        testsupport::forgetSingletons<TWLJellyStatDataManager>();
        BundleTest::TearDown();
    }
    TWLJellyStatDataManager* stats() { return TWLJellyStatDataManager::getInstance(); }
};

// Complete records load without logging. 501 loses its level-0 third stage, while 401 keeps all
// three because stage 0 is kept even at level 0. Ids 0 and 555 give null.
TEST_F(JellyStatDataTest, RecordsKeepStageZeroAndTheStagesWithALevel) {
    EXPECT_TRUE(loggedLines([&] { stats()->loadData(0); }).empty());
    TWLJellyStatData* bean = stats()->find(501);
    ASSERT_NE(bean, nullptr);
    EXPECT_EQ(bean->jellyId, 501);
    EXPECT_EQ(bean->jellyName, "jelly 501");
    EXPECT_EQ(bean->resourceKey, "bean_");
    EXPECT_EQ(bean->itemValue, 3000);
    EXPECT_EQ(bean->upgradeDescription, "new");
    ASSERT_EQ(bean->stages.size(), 2u);  // the stage with level 0 is not kept
    EXPECT_EQ(bean->stages[1].stageIndex, 1);
    EXPECT_EQ(bean->stages[1].reqLevel, 5);
    EXPECT_EQ(bean->stages[1].score, 20);
    EXPECT_EQ(stats()->find(401)->stages.size(), 3u);
    EXPECT_EQ(stats()->find(0), nullptr);
    EXPECT_EQ(stats()->find(555), nullptr);
}

TEST_F(JellyStatDataTest, StagesAndScoresByLevel) {
    stats()->loadData(0);
    TWLJellyStatData* bean = stats()->find(501);
    TWLJellyStatData* late = stats()->find(502);
    // getStageAt picks the highest stage reached. 501 at level 4 is stage 0, since stage 1 needs
    // 5. 502 at level 2 is below its first stage's level 3, so it gives −1 with score 0.
    const struct Case {
        TWLJellyStatData* record;
        int level;
        int stage;
        int score;
    } cases[] = {
        {bean, 4, 0, 10}, {bean, 5, 1, 20}, {bean, 30, 1, 20}, {bean, 1, 0, 10},
        {late, 2, -1, 0}, {late, 3, 0, 10}, {late, 8, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.record->jellyId) + " at level " + std::to_string(c.level));
        EXPECT_EQ(c.record->getStageAt(c.level), c.stage);
        EXPECT_EQ(c.record->getScoreAt(c.level), c.score);
    }
    // getScoreByStage gives 0 for a stage that was not kept.
    EXPECT_EQ(bean->getScoreByStage(1), 20);
    EXPECT_EQ(bean->getScoreByStage(2), 0);
}

TEST_F(JellyStatDataTest, ALevelBelowOneMeansThePlayersLevel) {
    stats()->loadData(0);
    TWLJellyStatData* bean = stats()->find(501);
    // Without a player the level is 0: no stage is reached.
    EXPECT_EQ(bean->getStageAt(0), -1);
    coursetest::PlayDataDouble play;
    play.level = 6;
    EXPECT_EQ(bean->getStageAt(0), 1);
    EXPECT_EQ(bean->getScoreAt(-3), 20);
    play.level = 2;
    EXPECT_EQ(bean->getStageAt(0), 0);
}

TEST_F(JellyStatDataTest, SelectionFollowsTheLevelAskedFor) {
    stats()->loadData(0);
    TWLJellyStatData* bean = stats()->find(501);
    // Freshly read: stage 0 and no level.
    ASSERT_NE(bean->selectedStage(), nullptr);
    EXPECT_EQ(bean->selectedStage()->stageIndex, 0);
    EXPECT_EQ(bean->selectedLevel(), -1);
    stats()->selectLevelForAll(7);
    EXPECT_EQ(bean->selectedStage()->stageIndex, 1);
    EXPECT_EQ(bean->selectedLevel(), 7);
    EXPECT_EQ(stats()->find(502)->selectedStage()->stageIndex, 0);
    stats()->selectLevelForAll(0);
    EXPECT_EQ(bean->selectedStage(), nullptr);
}

TEST_F(JellyStatDataTest, ItemUnlocksAndUnlocksOfALevel) {
    stats()->loadData(0);
    // hasUpgradeAt is true when a stage's required level equals the level exactly, and false for
    // an unknown id.
    EXPECT_FALSE(stats()->hasUpgradeAt(401, 10));  // levels 0, 12, 20
    EXPECT_TRUE(stats()->hasUpgradeAt(402, 10));   // levels 0, 10, 20
    EXPECT_TRUE(stats()->hasUpgradeAt(403, 1));    // only stage 0, at level 1
    EXPECT_FALSE(stats()->hasUpgradeAt(403, 0));
    EXPECT_FALSE(stats()->hasUpgradeAt(999, 50));

    std::vector<int> unlocked = {1};
    // collectUnlocksAt appends to the vector and keeps its existing entries; level 20 matches the
    // third stages of 401 and 402.
    stats()->collectUnlocksAt(5, unlocked);
    EXPECT_EQ(unlocked, (std::vector<int>{1, 501}));  // 504 starts at 4, not 5
    unlocked.clear();
    stats()->collectUnlocksAt(20, unlocked);
    EXPECT_EQ(unlocked, (std::vector<int>{401, 402}));
}

TEST_F(JellyStatDataTest, ReloadingAndMissingFields) {
    // loadData(0) keeps the data already loaded even after a new file is shipped, while
    // loadData(1) replaces it and logs one line naming the file, the record and each missing
    // field. A missing key reads as empty, and only stage 0's score of 5 remains.
    stats()->loadData(0);
    ship(TWLJellyStatDataManager::kFileName, R"({"551": {"JellyName": "letter", "ReqLevel_0": 1, "Score_0": 5}})");
    stats()->loadData(0);
    EXPECT_NE(stats()->find(501), nullptr);
    const auto lines = loggedLines([&] { stats()->loadData(1); });
    EXPECT_EQ(stats()->find(501), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    for (const char* part : {"JellyStatData.vkj", "\"551\"", "ResourceKeyString", "ItemValue", "ReqLevel_1",
                             "Score_2", "UnlockedDescription"}) {
        EXPECT_NE(lines[0].find(part), std::string::npos) << part << " in " << lines[0];
    }
    TWLJellyStatData* letter = stats()->find(551);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->resourceKey, "");
    EXPECT_EQ(letter->getScoreAt(3), 5);
    stats()->clear();
    EXPECT_EQ(stats()->find(551), nullptr);
}

}  // namespace
