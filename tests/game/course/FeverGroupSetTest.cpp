/*
 * Checks the fever platform-group-set manager. It reads named sets of group weights from its JSON
 * table, keeps their ids sorted as numbers, and draws a group from the selected set with rand().
 * SetUp ships group data holding groups 900, 1000, 9000, 9001 and 9002, so a set's groups that
 * this data lacks can be shown to drop out of the candidates. seedDrawing steers each draw by
 * choosing a seed whose first rand() % total is the wanted index. TearDown drops the fever manager
 * and AllToolDataManager, so the next test starts from fresh instances.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/game/course/CourseTestSupport.h"
#include "game/course/AllToolDataManager.h"
#include "game/course/TWLFeverPlatformGroupSetManager.h"
#include "tests/support/GameState.h"

using coursetest::LevelBytes;
using coursetest::loggedLines;
using coursetest::seedDrawing;
using VRKLibrary::AllToolDataManager;
using VRKLibrary::TWLFeverPlatformGroupSetManager;

namespace {

class FeverGroupSetTest : public coursetest::BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        // Each group gets one entry, platform 0 at 100 percent; only the group ids matter to these
        // tests.
        LevelBytes groups;
        for (int id : {900, 1000, 9000, 9001, 9002}) {
            groups.group(id, {{0, 100}});
        }
        ship("GroupData.txt", groups.str());
    }
    void TearDown() override {
        testsupport::forgetSingletons<TWLFeverPlatformGroupSetManager, AllToolDataManager>();
        BundleTest::TearDown();
    }
    TWLFeverPlatformGroupSetManager* fever() { return TWLFeverPlatformGroupSetManager::getInstance(); }
};

TEST_F(FeverGroupSetTest, SetIdsAreSortedAndTheFirstSetByTextGivesTheCandidates) {
    // Set "12" names group 4444, which the group data lacks. Set "7" has neither TotalTime nor
    // PenaltyTime.
    ship(TWLFeverPlatformGroupSetManager::kFileName, R"({
      "3": {"9000": 1, "9001": 3, "9002": 5, "TotalTime": 8, "PenaltyTime": 2},
      "12": {"9000": 1, "9001": 1, "4444": 1, "TotalTime": 10},
      "7": {"9002": 2}
    })");
    // The list is a developer's line.
    setenv("RUNNER_DEBUG_LOG", "1", 1);
    // The first fever() call builds the manager and loads the table. The logged names follow text
    // order, "12 3 7", while setIds is sorted as numbers.
    const auto lines = loggedLines([&] { fever(); });
    unsetenv("RUNNER_DEBUG_LOG");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Engine: fever sets: 12 3 7");
    EXPECT_EQ(fever()->setIds(), (std::vector<std::int16_t>{3, 7, 12}));
    EXPECT_TRUE(fever()->hasSet(7));
    EXPECT_TRUE(fever()->hasSet(12));
    EXPECT_FALSE(fever()->hasSet(5));
    EXPECT_FALSE(fever()->hasSet(13));
    // "12" is lowest as text: only its groups that the group data holds can be drawn.
    EXPECT_EQ(fever()->candidateGroupIds(), (std::vector<std::int16_t>{9000, 9001}));

    fever()->selectSet(3);
    EXPECT_EQ(fever()->getTotalTime(), 8);
    EXPECT_EQ(fever()->getPenaltyTime(), 2);
    // The weights of 9000 and 9001 walk as a running total of 1 then 4. Draw 0 falls in 9000's
    // share, and draws 1 to 3 fall in 9001's.
    for (int draw = 0; draw < 4; ++draw) {
        seedDrawing(4, draw);
        // 9002 is not a candidate, so the weights are 1 and 3.
        EXPECT_EQ(fever()->pickGroup(), draw == 0 ? 9000 : 9001) << draw;
    }
    // A set without candidates keeps the last group.
    fever()->selectSet(7);
    EXPECT_EQ(fever()->pickGroup(), 9001);
    // A set without TotalTime reads 0; likewise set 12 has no PenaltyTime.
    EXPECT_EQ(fever()->getTotalTime(), 0);
    fever()->selectSet(12);
    EXPECT_EQ(fever()->getPenaltyTime(), 0);
}

TEST_F(FeverGroupSetTest, WeightsAreWalkedInTextOrder) {
    // As text the names order "1000" < "900" < "9000", and the walk follows that order while the
    // candidates stay sorted as numbers.
    ship(TWLFeverPlatformGroupSetManager::kFileName, R"({"1": {"900": 1, "1000": 1, "9000": 0}})");
    fever()->selectSet(1);
    EXPECT_EQ(fever()->candidateGroupIds(), (std::vector<std::int16_t>{900, 1000, 9000}));
    seedDrawing(2, 0);
    // Draw 0 lands in the first weight walked, which is 1000's; draw 1 lands in 900's.
    EXPECT_EQ(fever()->pickGroup(), 1000);
    seedDrawing(2, 1);
    EXPECT_EQ(fever()->pickGroup(), 900);
    // A weight of 0 is never drawn.
    for (unsigned int seed = 1; seed < 50; ++seed) {
        std::srand(seed);
        EXPECT_NE(fever()->pickGroup(), 9000);
    }
}

TEST_F(FeverGroupSetTest, BeforeAnySetIsSelectedAndNamesThatAreNotPlainDecimal) {
    ship(TWLFeverPlatformGroupSetManager::kFileName,
         R"({"01": {"9001": 1}, "1": {"9000": 1, "9001": 2}, "05": {"9001": 1, "TotalTime": 3}})");
    // Before any selectSet both times read -1 and pickGroup gives -1.
    EXPECT_EQ(fever()->getTotalTime(), -1);
    EXPECT_EQ(fever()->getPenaltyTime(), -1);
    EXPECT_EQ(fever()->pickGroup(), -1);
    // "05" passes hasSet but is not the set that selectSet looks for.
    EXPECT_TRUE(fever()->hasSet(5));
    // No set is named "5", so the selection stays empty and the times stay at -1.
    fever()->selectSet(5);
    EXPECT_EQ(fever()->getTotalTime(), -1);
    // "01" is the first set: 9000 is never drawn, even in a set that weighs it.
    EXPECT_EQ(fever()->candidateGroupIds(), (std::vector<std::int16_t>{9001}));
    // Set "1" weighs 9000 at 1 and 9001 at 2, but 9000 is not a candidate, so every seed draws
    // 9001.
    fever()->selectSet(1);
    for (unsigned int seed = 1; seed < 20; ++seed) {
        std::srand(seed);
        EXPECT_EQ(fever()->pickGroup(), 9001);
    }
    // reset forgets the picked group, the set ids and the times, so everything reads as before
    // loading.
    fever()->reset();
    EXPECT_EQ(fever()->pickedGroupId(), -1);
    EXPECT_TRUE(fever()->setIds().empty());
    EXPECT_EQ(fever()->getTotalTime(), -1);
}

TEST_F(FeverGroupSetTest, HugeWeightsDoNotOverflow) {
    // The weights are strings at and beyond the int maximum, so their sum exceeds int. Each of the
    // 19 seeds must still yield one of the three groups.
    ship(TWLFeverPlatformGroupSetManager::kFileName,
         R"({"1": {"9000": "2147483647", "9001": "2147483647", "9002": "99999999999"}})");
    fever()->selectSet(1);
    for (unsigned int seed = 1; seed < 20; ++seed) {
        std::srand(seed);
        const int group = fever()->pickGroup();
        EXPECT_TRUE(group == 9000 || group == 9001 || group == 9002) << group;
    }
}

TEST_F(FeverGroupSetTest, WithoutATableNothingCanBeDrawn) {
    const auto lines = loggedLines([&] { fever(); });
    // Two lines are logged, and the second reports that the table holds no set.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1].find("FeverPlatformGroupSet.vkj holds no set") != std::string::npos) << lines[1];
    EXPECT_TRUE(fever()->candidateGroupIds().empty());
    EXPECT_FALSE(fever()->hasSet(1));
    // Selecting a set that is absent leaves nothing to draw, so pickGroup gives -1.
    fever()->selectSet(1);
    EXPECT_EQ(fever()->pickGroup(), -1);
}

}  // namespace
