/*
 * Tests TWLThemeManager in four areas: loading theme records from a table text, the run's chain of
 * themes, the fever pause and the choice of fever and normal start themes. In the chain, each
 * theme plays for its ThemeTime and then hands over to its NextThemeId. The tests also cover the
 * sprite frames each theme takes from its two sheets through the shared frame cache, and how
 * clearing releases them. Records come from theme(), and TearDown forgets the manager so each test
 * loads its own table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/course/CourseTestSupport.h"
#include "tests/game/course/ThemeSheetFixture.h"
#include "game/course/TWLThemeManager.h"
#include "game/foundation/VRKUtils.h"
#include "tests/support/GameState.h"

using coursetest::loggedLines;
using VRKLibrary::TWLThemeData;
using VRKLibrary::TWLThemeManager;

namespace {

// A theme record with every field; the type, key, time and successor vary.
std::string theme(const std::string& type, const std::string& key, const std::string& time, int next) {
    // Bg2_MoveRate and Bg3_Loop are written as strings and the other rates and loops as numbers,
    // so the read test covers both forms. The time is inserted unquoted, so it must be a number
    // text.
    return R"({"ThemeName": "n", "ThemeType": ")" + type + R"(", "ResourceKeyString": ")" + key +
           R"(", "ThemeTime": )" + time + R"(, "NextThemeId": )" + std::to_string(next) +
           R"(, "Bg1_MoveRate": 0.25, "Bg2_MoveRate": "0.5", "Bg3_MoveRate": 1,
              "Bg1_Loop": 1, "Bg2_Loop": 0, "Bg3_Loop": "2"})";
}

class ThemeManagerTest : public coursetest::ThemeBundleTest {
protected:
    void TearDown() override {
        testsupport::forgetSingletons<TWLThemeManager>();
        ThemeBundleTest::TearDown();
    }
    TWLThemeManager* themes() { return TWLThemeManager::getInstance(); }

    // Loads the table quietly; the sheets that tests do not ship are missing.
    void load(const std::string& table) {
        ship(TWLThemeManager::kFileName, table);
        loggedLines([&] { themes()->loadData(1); });
    }
};

// Theme 1 lasts 20 s. 39 updates of 0.5 s leave 0.5 s, and the 40th leaves exactly 0 and switches
// to theme 2 with its full 30 s. update returns true only in the update that switches.
TEST_F(ThemeManagerTest, TheChainSwitchesWhenTheTimeIsUpAndDropsTheOvershoot) {
    load("{\"1\": " + theme("NormalStart", "a", "20", 2) + ", \"2\": " + theme("Normal", "b", "30", 1) + "}");
    themes()->startNormal();
    ASSERT_NE(themes()->getCurrentTheme(), nullptr);
    EXPECT_EQ(themes()->getCurrentTheme()->themeId, 1);
    EXPECT_FLOAT_EQ(themes()->getRemainingTime(), 20.0f);
    for (int i = 1; i < 40; ++i) {
        ASSERT_FALSE(themes()->update(0.5f, false)) << "update " << i;
    }
    // Exactly 0 left switches.
    EXPECT_TRUE(themes()->update(0.5f, false));
    EXPECT_EQ(themes()->getCurrentTheme()->themeId, 2);
    EXPECT_FLOAT_EQ(themes()->getRemainingTime(), 30.0f);
    for (int i = 1; i < 60; ++i) {
        ASSERT_FALSE(themes()->update(0.5f, false)) << "update " << i;
    }
    // The 60th half-second update uses up theme 2's 30 s and leads back to theme 1.
    EXPECT_TRUE(themes()->update(0.5f, false));
    EXPECT_EQ(themes()->getCurrentTheme()->themeId, 1);
    // A long frame switches once and starts the next theme's whole time.
    EXPECT_TRUE(themes()->update(25.0f, false));
    // The 25 s frame ran 5 s past theme 1's 20 s, yet theme 2 still starts with its whole 30 s.
    EXPECT_EQ(themes()->getCurrentTheme()->themeId, 2);
    EXPECT_FLOAT_EQ(themes()->getRemainingTime(), 30.0f);
}

// Theme 1 names itself as next. 2 s used leave 3 s, and a hundred fever updates of 10 s keep it at
// 3 s. A 3 s update then reaches 0 and restarts theme 1 with 5 s, while update returns false
// because the theme did not change.
TEST_F(ThemeManagerTest, FeverStopsTheClockAndAThemeThatNamesItselfRepeats) {
    load("{\"1\": " + theme("NormalStart", "a", "5", 1) + "}");
    themes()->startNormal();
    themes()->update(2.0f, false);
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(themes()->update(10.0f, true));
    }
    EXPECT_FLOAT_EQ(themes()->getRemainingTime(), 3.0f);
    EXPECT_FALSE(themes()->update(3.0f, false));
    EXPECT_EQ(themes()->getCurrentTheme()->themeId, 1);
    EXPECT_FLOAT_EQ(themes()->getRemainingTime(), 5.0f);
}

// Id 7 is read from the record key. ThemeTime 12.9 is kept as 12, text numbers such as 0.5 are
// parsed, and a loop value of 2 reads as true, like 1. A next id of 3 is kept even though no theme
// 3 exists.
TEST_F(ThemeManagerTest, RecordsAreReadFromTheirTexts) {
    load("{\"7\": " + theme("NormalStart", "a", "12.9", 3) + "}");
    const TWLThemeData* read = themes()->findTheme(7);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->themeId, 7);
    EXPECT_EQ(read->themeName, "n");
    EXPECT_EQ(read->themeType, "NormalStart");
    EXPECT_EQ(read->resourceKey, "a");
    EXPECT_FLOAT_EQ(read->themeTime, 12.0f);
    EXPECT_EQ(read->nextThemeId, 3);
    EXPECT_FLOAT_EQ(read->moveRate[0], 0.25f);
    EXPECT_FLOAT_EQ(read->moveRate[1], 0.5f);
    EXPECT_FLOAT_EQ(read->moveRate[2], 1.0f);
    EXPECT_TRUE(read->loop[0]);
    EXPECT_FALSE(read->loop[1]);
    EXPECT_TRUE(read->loop[2]);
    EXPECT_EQ(themes()->findTheme(-1), nullptr);
    EXPECT_EQ(themes()->findTheme(3), nullptr);
}

// Ids are ordered as text, so 10 comes before 9 and 11 before 8. That makes 10 the fever theme and
// 11 the normal start theme.
TEST_F(ThemeManagerTest, TheFirstThemeOfEachTypeByNameAsTextIsTheOne) {
    load("{\"9\": " + theme("Fever", "a", "1", 9) + ", \"10\": " + theme("Fever", "b", "1", 10) +
         ", \"8\": " + theme("NormalStart", "c", "1", 8) + ", \"11\": " + theme("NormalStart", "d", "1", 11) + "}");
    ASSERT_NE(themes()->getFeverTheme(), nullptr);
    EXPECT_EQ(themes()->getFeverTheme()->themeId, 10);
    ASSERT_NE(themes()->getNormalStartTheme(), nullptr);
    EXPECT_EQ(themes()->getNormalStartTheme()->themeId, 11);
    // The clock only runs once a run has started.
    EXPECT_EQ(themes()->getCurrentTheme(), nullptr);
    EXPECT_FALSE(themes()->update(100.0f, false));
}

// Theme 1's missing successor is reported at load. Each time its 10 s run out, it restarts itself
// with the full 10 s, and update returns false every round.
TEST_F(ThemeManagerTest, ASuccessorThatDoesNotExistIsReportedAndTheThemeGoesOn) {
    ship(TWLThemeManager::kFileName,
         "{\"1\": " + theme("NormalStart", "a", "10", 4) + ", \"2\": " + theme("Fever", "b", "10", 2) + "}");
    const auto lines = loggedLines([&] { themes()->loadData(0); });
    bool reported = false;
    for (const std::string& line : lines) {
        reported |= line.find("theme 1 is followed by theme 4, which does not exist") != std::string::npos;
    }
    EXPECT_TRUE(reported);
    themes()->startNormal();
    for (int round = 0; round < 3; ++round) {
        EXPECT_FALSE(themes()->update(10.0f, false));
        ASSERT_NE(themes()->getCurrentTheme(), nullptr);
        EXPECT_EQ(themes()->getCurrentTheme()->themeId, 1);
        EXPECT_FLOAT_EQ(themes()->getRemainingTime(), 10.0f);
    }
}

// Theme 1 lacks ResourceKeyString and Bg3_Loop. The report lists them in that order and the theme
// is dropped, leaving no normal start theme.
TEST_F(ThemeManagerTest, AThemeLackingAFieldIsLeftOutAndReported) {
    ship(TWLThemeManager::kFileName, R"({"1": {"ThemeName": "n", "ThemeType": "NormalStart", "ThemeTime": 5,
        "NextThemeId": 2, "Bg1_MoveRate": 1, "Bg2_MoveRate": 1, "Bg3_MoveRate": 1, "Bg1_Loop": 1, "Bg2_Loop": 1},
        "2": )" + theme("Normal", "b", "5", 2) + "}");
    const auto lines = loggedLines([&] { themes()->loadData(0); });
    bool reported = false;
    for (const std::string& line : lines) {
        reported |= line.find("theme 1 lacks ResourceKeyString, Bg3_Loop; the theme is left out") != std::string::npos;
    }
    EXPECT_TRUE(reported);
    EXPECT_EQ(themes()->findTheme(1), nullptr);
    EXPECT_EQ(themes()->getNormalStartTheme(), nullptr);
    // Without a normal start theme, the first other theme by name opens the run.
    themes()->startNormal();
    ASSERT_NE(themes()->getCurrentTheme(), nullptr);
    EXPECT_EQ(themes()->getCurrentTheme()->themeId, 2);
}

// With only a fever theme, a run has no current theme and updates never switch. After that, an
// empty table text leaves no themes at all.
TEST_F(ThemeManagerTest, WithoutThemesARunHasNone) {
    ship(TWLThemeManager::kFileName, "{\"3\": " + theme("Fever", "a", "5", 3) + "}");
    loggedLines([&] { themes()->startNormal(); });
    EXPECT_EQ(themes()->getCurrentTheme(), nullptr);
    EXPECT_NE(themes()->getFeverTheme(), nullptr);
    EXPECT_FALSE(themes()->update(10.0f, false));
    // Forgetting the manager makes the next call read the new, empty table.
    testsupport::forgetSingletons<TWLThemeManager>();
    ship(TWLThemeManager::kFileName, "");
    loggedLines([&] { themes()->startNormal(); });
    EXPECT_EQ(themes()->getCurrentTheme(), nullptr);
    EXPECT_TRUE(themes()->getThemes().empty());
}

// The background sheet lacks bg2, so index 1 has no frame while the other indices map as listed.
// The course indices run jp1, jp3, jp2, jp4, which is not suffix order. Indices 17 and -1 have
// neither a frame nor a name.
TEST_F(ThemeManagerTest, FramesAreTakenByIndexFromTheThemesTwoSheets) {
    shipThemeSheets("meadow");
    // The background sheet lacks its middle layer.
    shipSheet("meadow_bg", {"bg1", "bg3"});
    load("{\"1\": " + theme("NormalStart", "meadow", "5", 1) + "}");
    const TWLThemeData* loaded = themes()->findTheme(1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->areResourcesLoaded());
    // Course frames lie at x = 4 x (their place in the sheet), background frames likewise in theirs.
    const struct {
        int index;
        const char* suffix;
        float x;
    } frames[] = {{0, "bg1", 0},  {2, "bg3", 4},  {3, "hk1", 0},  {4, "hk2", 4},  {5, "hk3", 8},
                  {6, "jp1", 12}, {7, "jp3", 16}, {8, "jp2", 20}, {9, "jp4", 24}, {10, "pp1", 28},
                  {11, "pp2", 32}, {12, "pp3", 36}, {13, "sd1", 40}, {14, "sd2", 44}, {15, "tb1", 48},
                  {16, "bl1", 52}};
    for (const auto& f : frames) {
        EXPECT_EQ(TWLThemeData::frameName("meadow", f.index), std::string("meadow_") + f.suffix + ".png");
        engine::GESpriteFrame* frame = loaded->getFrame(f.index);
        ASSERT_NE(frame, nullptr) << f.suffix;
        // bg3 is the second frame of the reduced background sheet, so it lies at x = 4.
        EXPECT_FLOAT_EQ(frame->getRectInPixels().origin.x, f.x) << f.suffix;
    }
    EXPECT_EQ(loaded->getFrame(1), nullptr);
    EXPECT_EQ(loaded->getFrame(17), nullptr);
    EXPECT_EQ(loaded->getFrame(-1), nullptr);
    EXPECT_EQ(TWLThemeData::frameName("meadow", 17), "");
}

// The frame name keeps the whole key: index 16 gives the key followed by _bl1.png. Every index
// below kFrameCount must find its frame.
TEST_F(ThemeManagerTest, KeysLongerThanTwentyThreeCharactersGiveWholeFrameNames) {
    const std::string key = "a_resource_key_of_forty_characters_long";
    ASSERT_GT(key.size(), 23u);
    shipThemeSheets(key);
    load("{\"1\": " + theme("NormalStart", key, "5", 1) + "}");
    const TWLThemeData* loaded = themes()->findTheme(1);
    ASSERT_NE(loaded, nullptr);
    for (int index = 0; index < TWLThemeData::kFrameCount; ++index) {
        EXPECT_NE(loaded->getFrame(index), nullptr) << index;
    }
    EXPECT_EQ(TWLThemeData::frameName(key, 16), key + "_bl1.png");
}

// After the autorelease pools drain, the floor frame is held by the cache, the theme and the test,
// hence a count of 3. clear drops the current theme, the records and the sheets' frames from the
// cache. After the next drain only the test's hold of 1 is left, which the test then releases.
TEST_F(ThemeManagerTest, ClearingLetsTheFramesAndSheetsGo) {
    shipThemeSheets("dusk");
    load("{\"1\": " + theme("NormalStart", "dusk", "5", 1) + "}");
    engine::GESpriteFrameCache* cache = engine::GESpriteFrameCache::sharedSpriteFrameCache();
    engine::GESpriteFrame* floor = themes()->findTheme(1)->getFrame(15);
    ASSERT_NE(floor, nullptr);
    // The test's own retain keeps the frame alive so its count can be checked after the theme lets
    // go.
    floor->retain();
    engine::GEPoolManager::sharedPoolManager()->clearAllPools();
    // The cache's, the theme's and the test's.
    EXPECT_EQ(floor->retainCount(), 3u);
    EXPECT_EQ(cache->spriteFrameByName("dusk_tb1.png"), floor);
    themes()->startNormal();
    themes()->clear();
    engine::GEPoolManager::sharedPoolManager()->clearAllPools();
    EXPECT_EQ(themes()->getCurrentTheme(), nullptr);
    EXPECT_EQ(themes()->findTheme(1), nullptr);
    EXPECT_EQ(cache->spriteFrameByName("dusk_tb1.png"), nullptr);
    EXPECT_EQ(cache->spriteFrameByName("dusk_bg1.png"), nullptr);
    EXPECT_EQ(floor->retainCount(), 1u);
    floor->release();
    // Starting a run reads the table again.
    themes()->startNormal();
    ASSERT_NE(themes()->getCurrentTheme(), nullptr);
    EXPECT_NE(cache->spriteFrameByName("dusk_tb1.png"), nullptr);
}

// Another holder adds the course sheet once before the theme loads. After clear, that sheet's
// frames stay in the cache until the holder removes the sheet, while the background frames, which
// only the theme held, go with it.
TEST_F(ThemeManagerTest, ASheetHeldElsewhereKeepsItsFramesWhenTheThemeLetsGo) {
    shipThemeSheets("dusk");
    VRKLibrary::VRKUtils* sheets = VRKLibrary::VRKUtils::getInstance();
    // Another holder (a screen showing the same platforms) took the sheet first.
    sheets->addSpriteFrames("dusk");
    load("{\"1\": " + theme("NormalStart", "dusk", "5", 1) + "}");
    engine::GESpriteFrameCache* cache = engine::GESpriteFrameCache::sharedSpriteFrameCache();
    themes()->clear();
    engine::GEPoolManager::sharedPoolManager()->clearAllPools();
    EXPECT_NE(cache->spriteFrameByName("dusk_tb1.png"), nullptr);
    // Only the theme held the backgrounds.
    EXPECT_EQ(cache->spriteFrameByName("dusk_bg1.png"), nullptr);
    sheets->removeSpriteFrames("dusk");
    EXPECT_EQ(cache->spriteFrameByName("dusk_tb1.png"), nullptr);
}

}  // namespace
