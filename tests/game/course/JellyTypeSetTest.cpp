/*
 * Checks how the jelly type set manager fills a slot. It tries coin, item and letter in that
 * order, each by a per-mille chance of the slots still left, and gives the rest to beans:
 * BearBeanProb per mille of them become bear beans (503) and the others split evenly between 501
 * and 502. Item slots pick among unlocked items by weight. The fixture loads item unlock levels,
 * ships a stage whose first section names set "first", starts it and puts the player at level 12,
 * and each test then ships its own sets.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "tests/game/course/CourseTestSupport.h"
#include "tests/game/course/PlayDataDouble.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "game/course/TWLJellyTypeSetManager.h"
#include "game/course/TWLStageDataManager.h"
#include "tests/support/GameState.h"

using coursetest::loggedLines;
using VRKLibrary::TWLJellyStatDataManager;
using VRKLibrary::TWLJellyTypeSetManager;
using VRKLibrary::TWLStageDataManager;

namespace {

// Every share is estimated from this many draws, and the tolerance below is sized for this count,
// so fewer draws would need a wider tolerance.
constexpr int kDraws = 10000;
// Five standard deviations of a share drawn 10,000 times is at most 0.025.
constexpr double kShareTolerance = 0.025;

class JellyTypeSetTest : public coursetest::BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        // Items 401 to 407 unlock at level 1, except the magnet, which waits for level 10.
        ship(TWLJellyStatDataManager::kFileName, R"({
          "401": {"ReqLevel_0": 1}, "402": {"ReqLevel_0": 1}, "403": {"ReqLevel_0": 1}, "404": {"ReqLevel_0": 1},
          "405": {"ReqLevel_0": 10}, "406": {"ReqLevel_0": 1}, "407": {"ReqLevel_0": 1}})");
        // Unlock levels must be loaded before any draw, because item slots skip items whose
        // ReqLevel_0 is above the player's level.
        loggedLines([] { TWLJellyStatDataManager::getInstance()->loadData(0); });
        ship(TWLStageDataManager::kFileName, R"({"1": {
          "PGroupSet_1": "g", "JellyTypeSet_1": "first", "SectionTime_1": -1,
          "PGroupSet_2": "g", "JellyTypeSet_2": "second", "SectionTime_2": 0}})");
        // Starting the stage makes section 1, and so set "first", current.
        // CertainAndImpossibleChances reaches section 2 ("second") by taking a platform group set
        // id and updating once.
        TWLStageDataManager::getInstance()->startStage();
        // Level 12 is above every unlock level, so by default all seven items can be drawn.
        play.level = 12;
    }
    void TearDown() override {
        // Dropping the singletons makes the next test build its managers from its own shipped
        // files.
        testsupport::forgetSingletons<TWLJellyTypeSetManager, TWLStageDataManager, TWLJellyStatDataManager>();
        BundleTest::TearDown();
    }
    TWLJellyTypeSetManager* jellies() { return TWLJellyTypeSetManager::getInstance(); }

    // Shares of each jelly id over many seeded choices of the first set.
    std::map<int, double> shares(bool itemsOnly = false) {
        std::map<int, int> counts;
        // Reseeding on each call makes two calls in one test see the same random numbers, so any
        // change between them comes only from changed state, such as the player level.
        std::srand(20240611);
        for (int i = 0; i < kDraws; ++i) {
            // With itemsOnly set, the count is of what an item slot would hold rather than of
            // whole slot draws.
            ++counts[itemsOnly ? jellies()->chooseItemJellyId() : jellies()->chooseJellyId()];
        }
        std::map<int, double> result;
        for (const auto& [id, count] : counts) {
            result[id] = static_cast<double>(count) / kDraws;
        }
        return result;
    }

    coursetest::PlayDataDouble play;
};

TEST_F(JellyTypeSetTest, KindsAreDrawnOneAfterTheOtherWithTheirChances) {
    ship(TWLJellyTypeSetManager::kFileName, R"({"first": {"CoinJellyProb": 200, "ItemJellyProb": 300,
      "AlphabetJellyProb": 500, "Item_Shield": 1, "Item_Magnetic": 3, "BearBeanProb": 250}})");
    // Level 10 just meets the magnet's ReqLevel_0, so 405 can be drawn. The item share of 0.24
    // splits 1:3 by weight into 0.06 for shield (401) and 0.18 for magnet (405).
    play.level = 10;
    std::map<int, double> got = shares();
    // Coin 0.2; item 0.8 x 0.3; letter 0.8 x 0.7 x 0.5; bean the rest, of which a quarter bear beans.
    const std::map<int, double> expected = {{552, 0.2},    {401, 0.06},  {405, 0.18},  {551, 0.28},
                                            {503, 0.07},   {501, 0.105}, {502, 0.105}};
    for (const auto& [id, share] : expected) {
        EXPECT_NEAR(got[id], share, kShareTolerance) << "jelly " << id;
    }
    // No other id may appear, so items without a weight, such as 402, are never drawn.
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_EQ(jellies()->getCurrentSetId(), "first");
}

TEST_F(JellyTypeSetTest, AbilitiesRaiseEachChanceByTheirValuePerMilleOfIt) {
    ship(TWLJellyTypeSetManager::kFileName, R"({"first": {"CoinJellyProb": 200, "ItemJellyProb": 0,
      "AlphabetJellyProb": 100, "BearBeanProb": 100}})");
    // Each ability adds its value per mille of a base chance: coin becomes 200 + 200 x 500/1000 =
    // 300, letter becomes 100 + 100 x 1000/1000 = 200, and bear bean becomes 100 + 100 x 2000/1000
    // = 300. The item chance stays 0, so letters take 0.2 of the 0.7 left.
    play.setAbility(1009, 500);
    play.setAbility(1010, 1000);
    play.setAbility(1008, 2000);
    std::map<int, double> got = shares();
    EXPECT_NEAR(got[552], 0.3, kShareTolerance);
    EXPECT_NEAR(got[551], 0.7 * 0.2, kShareTolerance);
    EXPECT_NEAR(got[503], 0.7 * 0.8 * 0.3, kShareTolerance);
}

TEST_F(JellyTypeSetTest, CertainAndImpossibleChances) {
    ship(TWLJellyTypeSetManager::kFileName, R"({
      "first": {"CoinJellyProb": 1000, "ItemJellyProb": 1000, "AlphabetJellyProb": 1000},
      "second": {"CoinJellyProb": 0, "ItemJellyProb": 1000, "AlphabetJellyProb": 0,
                 "Item_Shield": 0, "Item_Magnetic": 5}})");
    // The share is exactly 1.0 because a coin chance of 1000 per mille takes every slot before the
    // later kinds are tried.
    EXPECT_EQ(shares()[552], 1.0);
    // getKind reports the kind of the last slot drawn.
    EXPECT_EQ(jellies()->getKind(), TWLJellyTypeSetManager::kKindCoin);
    // The second set's only weighed item is locked below level 10, so every slot becomes a bean.
    TWLStageDataManager::getInstance()->takePlatformGroupSetId();
    TWLStageDataManager::getInstance()->update(0.1f);
    // Level 9 locks the magnet, the only weighted item, so item slots turn into beans. This set
    // has no BearBeanProb, so those beans split only between 501 and 502.
    play.level = 9;
    std::map<int, double> got = shares();
    EXPECT_EQ(jellies()->getCurrentSetId(), "second");
    // The kind still reads item even though the slot ends up holding a bean.
    EXPECT_EQ(jellies()->getKind(), TWLJellyTypeSetManager::kKindItem);
    EXPECT_NEAR(got[501], 0.5, kShareTolerance);
    EXPECT_NEAR(got[502], 0.5, kShareTolerance);
    EXPECT_EQ(got.size(), 2u);
    play.level = 10;
    // At level 10 the magnet unlocks and, as the only weighted item, fills every slot.
    EXPECT_EQ(shares()[405], 1.0);
}

TEST_F(JellyTypeSetTest, WithoutASetEverySlotIsABeanAndItemSlotsToo) {
    // No stage section names "other", so the manager has no current set.
    ship(TWLJellyTypeSetManager::kFileName, R"({"other": {"CoinJellyProb": 1000, "ItemJellyProb": 0,
      "AlphabetJellyProb": 0}})");
    for (bool itemsOnly : {false, true}) {
        std::map<int, double> got = shares(itemsOnly);
        EXPECT_FALSE(jellies()->hasCurrentSet());
        EXPECT_EQ(got.count(503), 0u);
        // Whole-slot draws and item-slot draws alike give plain beans split evenly, and never a
        // bear bean.
        EXPECT_NEAR(got[501], 0.5, kShareTolerance) << itemsOnly;
        EXPECT_NEAR(got[502], 0.5, kShareTolerance) << itemsOnly;
    }
    // A missing table behaves alike.
    testsupport::forgetSingletons<TWLJellyTypeSetManager>();
    ship(TWLJellyTypeSetManager::kFileName, "");
    loggedLines([&] { jellies()->loadData(0); });
    // Without a table there is no base chance for the bear bean ability to raise: 1000 per mille
    // of nothing stays nothing.
    play.setAbility(1008, 1000);
    std::map<int, double> got = shares();
    EXPECT_EQ(got.count(503), 0u);
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(JellyTypeSetTest, ItemSlotsDrawAnItemByWeight) {
    ship(TWLJellyTypeSetManager::kFileName, R"({"first": {"CoinJellyProb": 1000, "ItemJellyProb": 0,
      "AlphabetJellyProb": 0, "Item_Shield": 1, "Item_FeverCombo": 1, "Item_InvincibleBoost": 1,
      "Item_GiganticGinger": 1, "Item_Magnetic": 1, "Item_MakeCoin": 1, "Item_MakeBearBean": 2}})");
    std::map<int, double> got = shares(true);
    // Drawing through the item path leaves the kind at item, even though this set's coin chance
    // would take every whole slot.
    EXPECT_EQ(jellies()->getKind(), TWLJellyTypeSetManager::kKindItem);
    for (int id = 401; id <= 406; ++id) {
        // The weights total 8, so each weight-1 item gets 1/8 and the weight-2 item 407 gets 2/8.
        EXPECT_NEAR(got[id], 1.0 / 8, kShareTolerance) << id;
    }
    EXPECT_NEAR(got[407], 2.0 / 8, kShareTolerance);
}

TEST_F(JellyTypeSetTest, SetsLackingARequiredChanceAreReportedAndReadItAsZero) {
    ship(TWLJellyTypeSetManager::kFileName, R"({"first": {"ItemJellyProb": 0, "BearBeanProb": 1000},
      "second": {"CoinJellyProb": 1, "ItemJellyProb": 1, "AlphabetJellyProb": 1}})");
    const auto lines = loggedLines([&] { jellies()->loadData(0); });
    // Only "first" lacks chances, so there is a single line. It names the file, the set and both
    // missing chances, but not ItemJellyProb, which is present as 0.
    ASSERT_EQ(lines.size(), 1u);
    for (const char* part : {"JellyTypeSet.vkj", "\"first\"", "CoinJellyProb", "AlphabetJellyProb"}) {
        EXPECT_NE(lines[0].find(part), std::string::npos) << part << " in " << lines[0];
    }
    EXPECT_EQ(lines[0].find("ItemJellyProb"), std::string::npos) << lines[0];
    // The missing chances read as zero, so coin, item and letter never take a slot, and
    // BearBeanProb 1000 turns every bean into a bear bean.
    EXPECT_EQ(shares()[503], 1.0);
}

}  // namespace
