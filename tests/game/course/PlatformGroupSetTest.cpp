/*
 * Checks the platform group set manager. The current stage section names a set, and pickGroup
 * draws a group id from the fields of that set whose names are group ids, by weight and in the
 * order of their name text. A section naming an unknown set keeps the previous set, and a set with
 * nothing to draw keeps the previous group. The set's speed field gives the speed rate in per
 * mille. startWith ships both tables and starts a run, which returns the stage to its first
 * section.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/game/course/CourseTestSupport.h"
#include "tests/game/course/PlayDataDouble.h"
#include "game/course/TWLPlatformGroupSetManager.h"
#include "game/course/TWLStageDataManager.h"
#include "tests/support/GameState.h"

using coursetest::loggedLines;
using coursetest::seedDrawing;
using VRKLibrary::TWLPlatformGroupSetManager;
using VRKLibrary::TWLStageDataManager;

namespace {

// A stage whose one endless section names the set.
std::string stageNaming(const std::string& set) {
    return R"({"1": {"PGroupSet_1": ")" + set + R"(", "JellyTypeSet_1": "j", "SectionTime_1": 0}})";
}

class PlatformGroupSetTest : public coursetest::BundleTest {
protected:
    void TearDown() override {
        testsupport::forgetSingletons<TWLPlatformGroupSetManager, TWLStageDataManager>();
        BundleTest::TearDown();
    }
    TWLPlatformGroupSetManager* groups() { return TWLPlatformGroupSetManager::getInstance(); }

    // Ships the sets and a stage that names one of them, and starts a run.
    void startWith(const std::string& sets, const std::string& stage) {
        ship(TWLPlatformGroupSetManager::kFileName, sets);
        ship(TWLStageDataManager::kFileName, stage);
        groups()->startRun();
    }

    coursetest::PlayDataDouble play;
};

TEST_F(PlatformGroupSetTest, GroupsAreDrawnByWeightInTextOrder) {
    // The file lists 1002 first, yet 1001 takes draw 0 of the four, so the order follows the name
    // text. Draw 0 falls in 1001's weight 1, and draws 1 to 3 fall in 1002's weight 3.
    startWith(R"({"set": {"1002": 3, "1001": 1}})", stageNaming("set"));
    for (int draw = 0; draw < 4; ++draw) {
        seedDrawing(4, draw);
        EXPECT_EQ(groups()->pickGroup(), draw == 0 ? 1001 : 1002) << "draw " << draw;
    }
    EXPECT_EQ(groups()->getCurrentSetId(), "set");
    // In text order "02000" comes first, although it names the higher group.
    ship(TWLPlatformGroupSetManager::kFileName, R"({"set": {"1500": 1, "02000": 1}})");
    // Only a forced load reads the newly shipped table.
    groups()->loadData(1);
    seedDrawing(2, 0);
    // The leading zero is dropped, so the name reads as group 2000.
    EXPECT_EQ(groups()->pickGroup(), 2000);
    seedDrawing(2, 1);
    EXPECT_EQ(groups()->pickGroup(), 1500);
}

TEST_F(PlatformGroupSetTest, OnlyFieldsNamedByGroupIdsCountAndWeightZeroIsNeverDrawn) {
    // Only 1500 has both a group-id name and a nonzero weight. 999 and 9000 carry weight 50 yet
    // are never drawn, speed and other are not ids, and 1000 and 8999 have weight 0.
    startWith(R"({"set": {"999": 50, "9000": 50, "speed": 3000, "other": 7, "1500": 1, "8999": 0, "1000": 0}})",
              stageNaming("set"));
    for (unsigned int seed = 1; seed < 200; ++seed) {
        // Trying many seeds rules out a lucky draw.
        std::srand(seed);
        ASSERT_EQ(groups()->pickGroup(), 1500) << "seed " << seed;
    }
}

TEST_F(PlatformGroupSetTest, UnknownSetsKeepThePreviousSetAndNothingToDrawKeepsThePreviousGroup) {
    ship(TWLPlatformGroupSetManager::kFileName,
         R"({"first": {"1001": 1}, "empty": {"speed": 1200}, "zeros": {"1001": 0, "1002": 0}})");
    ship(TWLStageDataManager::kFileName, R"({"1": {
      "PGroupSet_1": "missing", "JellyTypeSet_1": "j", "SectionTime_1": -1,
      "PGroupSet_2": "first", "JellyTypeSet_2": "j", "SectionTime_2": -1,
      "PGroupSet_3": "missing", "JellyTypeSet_3": "j", "SectionTime_3": -2,
      "PGroupSet_4": "empty", "JellyTypeSet_4": "j", "SectionTime_4": -1,
      "PGroupSet_5": "zeros", "JellyTypeSet_5": "j", "SectionTime_5": 0}})");
    groups()->startRun();
    TWLStageDataManager* stage = TWLStageDataManager::getInstance();
    // No set has ever been named: nothing to draw, and the run has no group yet.
    auto lines = loggedLines([&] { EXPECT_EQ(groups()->pickGroup(), -1); });
    ASSERT_EQ(lines.size(), 1u);
    // The line names the unknown set that was met.
    EXPECT_NE(lines[0].find("\"missing\""), std::string::npos) << lines[0];
    EXPECT_FALSE(groups()->hasCurrentSet());
    EXPECT_FLOAT_EQ(groups()->getSpeedRate(), 1.0f);
    stage->update(0.1f);
    // Section 2 names "first", so its only group, 1001, is drawn.
    EXPECT_EQ(groups()->pickGroup(), 1001);
    stage->update(0.1f);
    // Reported once only.
    lines = loggedLines([&] {
        EXPECT_EQ(groups()->pickGroup(), 1001);
        EXPECT_EQ(groups()->pickGroup(), 1001);
    });
    EXPECT_TRUE(lines.empty());
    // Section 3 names "missing" again. The id reported is the section's name, while draws still
    // come from "first".
    EXPECT_EQ(groups()->getCurrentSetId(), "missing");
    stage->update(0.1f);
    EXPECT_EQ(groups()->pickGroup(), 1001);
    // Section 4's set "empty" has no group ids, so the previous group 1001 stays, but its speed of
    // 1200 gives a rate of 1.2.
    EXPECT_FLOAT_EQ(groups()->getSpeedRate(), 1.2f);
    stage->update(0.1f);
    EXPECT_EQ(groups()->pickGroup(), 1001);
    // Section 5's weights are all zero, which also keeps the previous group.
    EXPECT_EQ(groups()->getCurrentSetId(), "zeros");
    // A new run starts without a group.
    groups()->startRun();
    EXPECT_EQ(groups()->getCurrentGroupId(), -1);
}

// The rate is speed per mille. Only above 1.0 does the ability raise the excess, by its value per
// mille: 1500 with 200 gives 1 + 0.5 x 1.2 = 1.6, and 2000 with 1000 gives 1 + 1 x 2 = 3.0. The
// speeds 800 and 1000 ignore the ability, and a set without speed reads 1.0.
TEST_F(PlatformGroupSetTest, TheSpeedRateFollowsTheSetAndTheAbilityRaisesOnlyThePartAboveNormal) {
    const struct {
        const char* speed;
        int ability;
        float rate;
    } cases[] = {
        {"800", 0, 0.8f},   {"800", 500, 0.8f},   {"1500", 200, 1.6f}, {"1500", 0, 1.5f},
        {"1000", 900, 1.0f}, {"2000", 1000, 3.0f}, {"", 500, 1.0f},
    };
    for (const auto& c : cases) {
        const std::string field = *c.speed != '\0' ? std::string(R"(, "speed": )") + c.speed : "";
        startWith(R"({"set": {"1001": 1)" + field + "}}", stageNaming("set"));
        // startWith ships a new file each round, but only a forced load reads it over the table
        // kept from the earlier round.
        groups()->loadData(1);
        play.abilities.clear();
        play.setAbility(1001, c.ability);
        // Each rate is read after a draw, as in the other tests.
        groups()->pickGroup();
        EXPECT_FLOAT_EQ(groups()->getSpeedRate(), c.rate) << "speed " << c.speed << ", ability " << c.ability;
    }
}

TEST_F(PlatformGroupSetTest, TheStageSectionsChooseTheSetAsTheRunGoesOn) {
    startWith(R"({"calm": {"1000": 1}, "wild": {"1001": 1, "speed": 1300}})", R"({"1": {
      "PGroupSet_1": "calm", "JellyTypeSet_1": "j", "SectionTime_1": -2,
      "PGroupSet_2": "wild", "JellyTypeSet_2": "j", "SectionTime_2": 0}})");
    TWLStageDataManager* stage = TWLStageDataManager::getInstance();
    EXPECT_EQ(groups()->pickGroup(), 1000);
    stage->update(1.0f / 60);
    // One update of 1/60 s leaves the first section, whose time is -2, still current; the second
    // update moves on to "wild".
    EXPECT_EQ(groups()->pickGroup(), 1000);
    EXPECT_FLOAT_EQ(groups()->getSpeedRate(), 1.0f);
    stage->update(1.0f / 60);
    EXPECT_EQ(groups()->pickGroup(), 1001);
    EXPECT_FLOAT_EQ(groups()->getSpeedRate(), 1.3f);
    // In fever the sections stand still: the set and its speed stay.
    play.fever = true;
    for (int i = 0; i < 100; ++i) {
        stage->update(1.0f);
    }
    // A hundred seconds of updates in fever leave the set at "wild" and its rate at 1.3.
    EXPECT_FLOAT_EQ(groups()->getSpeedRate(), 1.3f);
    // The second run begins with the first section again.
    groups()->startRun();
    EXPECT_EQ(groups()->pickGroup(), 1000);
}

TEST_F(PlatformGroupSetTest, TheTableIsReadOnceUnlessReloaded) {
    startWith(R"({"set": {"1000": 1}})", stageNaming("set"));
    EXPECT_EQ(groups()->pickGroup(), 1000);
    ship(TWLPlatformGroupSetManager::kFileName, R"({"set": {"1005": 1}})");
    groups()->loadData(0);
    // A load that may be skipped does not reread the file, so the old group 1000 is still drawn.
    EXPECT_EQ(groups()->pickGroup(), 1000);
    groups()->loadData(1);
    // A forced reload leaves no current set, and the next draw comes from the new table.
    EXPECT_FALSE(groups()->hasCurrentSet());
    EXPECT_EQ(groups()->pickGroup(), 1005);
}

}  // namespace
