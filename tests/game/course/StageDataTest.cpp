/*
 * Drives TWLStageDataManager with a small table text that each test ships itself. The tests check
 * how startStage picks a level record and how loadData turns the numbered PGroupSet_,
 * JellyTypeSet_ and SectionTime_ fields into ordered sections. They also check how update moves
 * the run between sections: a section counts only after its first pattern is taken, a positive
 * time ends it in seconds, a negative time ends it by a pattern count, and the last section is
 * never left. Level and fever come from play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/course/CourseTestSupport.h"
#include "tests/game/course/PlayDataDouble.h"
#include "game/course/TWLStageDataManager.h"
#include "tests/support/GameState.h"

using coursetest::loggedLines;
using VRKLibrary::TWLStageDataManager;
using VRKLibrary::TWLStageSection;

namespace {

// Three sections: 30 seconds of "A", three patterns of "B", then "C" for good.
constexpr const char* kTimedStages = R"({"1": {
  "PGroupSet_1": "A", "JellyTypeSet_1": "jA", "SectionTime_1": 30,
  "PGroupSet_2": "B", "JellyTypeSet_2": "jB", "SectionTime_2": -3,
  "PGroupSet_3": "C", "JellyTypeSet_3": "jC", "SectionTime_3": -1}})";

class StageDataTest : public coursetest::BundleTest {
protected:
    // The stage manager is forgotten before the base TearDown, so the next test reads its own
    // table afresh.
    void TearDown() override {
        testsupport::forgetSingletons<TWLStageDataManager>();
        BundleTest::TearDown();
    }
    TWLStageDataManager* stage() { return TWLStageDataManager::getInstance(); }

    // The group set ids of the sections, in order.
    std::vector<std::string> sectionSets() {
        std::vector<std::string> ids;
        for (const auto& section : stage()->getSections()) {
            // Each entry joins the group set and jelly set ids with a slash, as in s1/j1.
            ids.push_back(section->platformGroupSetId + "/" + section->jellyTypeSetId);
        }
        return ids;
    }

    // Player state the manager reads: tests set level before startStage and set fever between
    // updates.
    coursetest::PlayDataDouble play;
};

// Level keys compare as numbers, not as text: for level 12 the key 10 beats 5, although the text
// 10 sorts before 5. A level equal to a threshold picks that threshold.
TEST_F(StageDataTest, TheHighestThresholdThePlayerHasReachedIsChosen) {
    ship(TWLStageDataManager::kFileName, R"({
      "1": {"PGroupSet_1": "one", "JellyTypeSet_1": "j", "SectionTime_1": 0},
      "5": {"PGroupSet_1": "five", "JellyTypeSet_1": "j", "SectionTime_1": 0},
      "10": {"PGroupSet_1": "ten", "JellyTypeSet_1": "j", "SectionTime_1": 0}})");
    const struct {
        int level;
        const char* chosen;
    } cases[] = {{7, "5"}, {12, "10"}, {5, "5"}, {1, "1"}, {10, "10"}, {100, "10"}};
    for (const auto& c : cases) {
        play.level = c.level;
        stage()->startStage();
        EXPECT_EQ(stage()->getChosenLevelKey(), c.chosen) << "level " << c.level;
        // takePlatformGroupSetId gives the group set of the chosen record's only section.
        EXPECT_EQ(stage()->takePlatformGroupSetId(), c.level >= 10 ? "ten" : c.level >= 5 ? "five" : "one");
    }
    // Below every threshold the level of the run before stays.
    play.level = 0;
    // Nothing is logged here, unlike the first start in the next test, because a choice from an
    // earlier run exists to keep.
    const auto lines = loggedLines([&] { stage()->startStage(); });
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(stage()->getChosenLevelKey(), "10");
}

// At level 2, below every threshold and with no earlier run, the lowest key 3 serves even though
// it is listed second. Exactly one line, naming the player's level, is logged.
TEST_F(StageDataTest, WithNoLevelReachedAndNoneBeforeTheLowestServesAndIsReported) {
    ship(TWLStageDataManager::kFileName, R"({
      "5": {"PGroupSet_1": "five", "JellyTypeSet_1": "j", "SectionTime_1": 0},
      "3": {"PGroupSet_1": "three", "JellyTypeSet_1": "j", "SectionTime_1": 0},
      "10": {"PGroupSet_1": "ten", "JellyTypeSet_1": "j", "SectionTime_1": 0}})");
    play.level = 2;
    const auto lines = loggedLines([&] { stage()->startStage(); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("player's level 2"), std::string::npos) << lines[0];
    EXPECT_EQ(stage()->getChosenLevelKey(), "3");
    EXPECT_EQ(stage()->takePlatformGroupSetId(), "three");
}

// Section 3 lacks its jelly set and section 4 has an empty group set, so both are left out, while
// section 5 lacks its time but is kept. Section 50 follows 5 in numeric order, and the complete
// section 51 is not among the expected sections. The single logged line names the file, the record
// and the missing fields.
TEST_F(StageDataTest, SectionsKeepTheirOrderAcrossGapsAndIncompleteOnesAreLeftOut) {
    ship(TWLStageDataManager::kFileName, R"({"1": {
      "PGroupSet_1": "s1", "JellyTypeSet_1": "j1", "SectionTime_1": 10,
      "PGroupSet_2": "s2", "JellyTypeSet_2": "j2", "SectionTime_2": -4.7,
      "PGroupSet_3": "s3", "SectionTime_3": 5,
      "PGroupSet_4": "", "JellyTypeSet_4": "j4", "SectionTime_4": 5,
      "PGroupSet_5": "s5", "JellyTypeSet_5": "j5",
      "PGroupSet_50": "s50", "JellyTypeSet_50": "j50", "SectionTime_50": -2,
      "PGroupSet_51": "s51", "JellyTypeSet_51": "j51", "SectionTime_51": 0}})");
    const auto lines = loggedLines([&] { stage()->loadData(0); });
    ASSERT_EQ(lines.size(), 1u);
    for (const char* part : {"StageForLevel.vkj", "\"1\"", "JellyTypeSet_3", "SectionTime_5"}) {
        EXPECT_NE(lines[0].find(part), std::string::npos) << part << " in " << lines[0];
    }
    stage()->startStage();
    EXPECT_EQ(sectionSets(), (std::vector<std::string>{"s1/j1", "s2/j2", "s5/j5", "s50/j50"}));
    const auto& sections = stage()->getSections();
    EXPECT_FLOAT_EQ(sections[0]->sectionTime, 10.0f);
    EXPECT_EQ(sections[0]->groupLimit, 0);
    // A negative time counts patterns: the magnitude, truncated.
    EXPECT_FLOAT_EQ(sections[1]->sectionTime, 0.0f);
    // -4.7 gives a limit of 4 patterns and no time.
    EXPECT_EQ(sections[1]->groupLimit, 4);
    // A missing time has no limit.
    EXPECT_FLOAT_EQ(sections[2]->sectionTime, 0.0f);
    EXPECT_EQ(sections[2]->groupLimit, 0);
    // -2 gives a limit of 2 patterns.
    EXPECT_EQ(sections[3]->groupLimit, 2);
}

TEST_F(StageDataTest, ATimedSectionEndsOnceItsTimeHasRunFromItsFirstPattern) {
    ship(TWLStageDataManager::kFileName, kTimedStages);
    stage()->startStage();
    EXPECT_EQ(stage()->getCurrentSection(), nullptr);
    EXPECT_EQ(stage()->getCurrentPlatformGroupSetId(), "");
    EXPECT_EQ(stage()->getCurrentJellyTypeSetId(), "");
    // No time counts before the first pattern is taken.
    for (int i = 0; i < 100; ++i) {
        stage()->update(0.5f);
    }
    // The updates made section A current but left its clock at zero, since no pattern had been
    // taken.
    EXPECT_EQ(stage()->getCurrentPlatformGroupSetId(), "A");
    EXPECT_FLOAT_EQ(stage()->getCurrentSection()->elapsedTime, 0.0f);

    EXPECT_EQ(stage()->takePlatformGroupSetId(), "A");
    // The frame of the first pattern counts: 60 updates of 0.5 s make 30 s.
    for (int i = 1; i < 60; ++i) {
        stage()->update(0.5f);
        ASSERT_EQ(stage()->getCurrentPlatformGroupSetId(), "A") << "update " << i;
    }
    // This is the 60th update: the 59 in the loop plus this one reach exactly 30 s, the section
    // time, and the switch happens in this same update.
    stage()->update(0.5f);
    EXPECT_EQ(stage()->getCurrentPlatformGroupSetId(), "B");
    // The jelly set follows the section, so B brings jB.
    EXPECT_EQ(stage()->getJellyTypeSetId(), "jB");
    // Section A keeps its count of one taken pattern after the run leaves it.
    EXPECT_EQ(stage()->getSections()[0]->takenCount, 1);
}

// Section B allows three patterns. Two patterns and one update leave it current, and six patterns
// taken within the next frame all come from B. The following update, with 6 at or over 3, moves to
// C.
TEST_F(StageDataTest, ACountedSectionEndsInTheFirstUpdateAfterItsLastPattern) {
    ship(TWLStageDataManager::kFileName, kTimedStages);
    stage()->startStage();
    stage()->takePlatformGroupSetId();
    for (int i = 0; i < 60; ++i) {
        stage()->update(0.5f);
    }
    ASSERT_EQ(stage()->getCurrentPlatformGroupSetId(), "B");
    EXPECT_EQ(stage()->takePlatformGroupSetId(), "B");
    EXPECT_EQ(stage()->takePlatformGroupSetId(), "B");
    stage()->update(0.5f);
    EXPECT_EQ(stage()->getCurrentPlatformGroupSetId(), "B");
    // Patterns taken within one frame all come from the same section, past its limit too.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(stage()->takePlatformGroupSetId(), "B");
    }
    EXPECT_EQ(stage()->getCurrentSection()->takenCount, 6);
    stage()->update(0.5f);
    EXPECT_EQ(stage()->getCurrentPlatformGroupSetId(), "C");
    // The last section is never left, whatever its counters say.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(stage()->takePlatformGroupSetId(), "C");
        // Updates of 100 s would end any timed section, yet C stays.
        stage()->update(100.0f);
    }
    EXPECT_EQ(stage()->getCurrentPlatformGroupSetId(), "C");
}

// Twenty updates of 0.5 s put A at 10 s, and during fever another 100 s of updates add nothing.
// Afterwards, 39 updates reach 29.5 s and the 40th reaches 30 s, switching to B.
TEST_F(StageDataTest, FeverFreezesTheSection) {
    ship(TWLStageDataManager::kFileName, kTimedStages);
    stage()->startStage();
    stage()->takePlatformGroupSetId();
    for (int i = 0; i < 20; ++i) {
        stage()->update(0.5f);
    }
    play.fever = true;
    for (int i = 0; i < 200; ++i) {
        stage()->update(0.5f);
    }
    EXPECT_EQ(stage()->getCurrentPlatformGroupSetId(), "A");
    EXPECT_FLOAT_EQ(stage()->getCurrentSection()->elapsedTime, 10.0f);
    // After the fever the same section goes on where it stood.
    play.fever = false;
    for (int i = 0; i < 39; ++i) {
        stage()->update(0.5f);
    }
    EXPECT_EQ(stage()->getCurrentPlatformGroupSetId(), "A");
    stage()->update(0.5f);
    EXPECT_EQ(stage()->getCurrentPlatformGroupSetId(), "B");
}

// Neither record limits its first section. Time 0 means no limit, and -0.5 truncates to a count of
// 0, which is also no limit. After 500 patterns and 500 s, the first section is still current.
TEST_F(StageDataTest, SectionsWithoutAnyLimitLastUntilTheRunEnds) {
    ship(TWLStageDataManager::kFileName, R"({"1": {
      "PGroupSet_1": "zero", "JellyTypeSet_1": "j", "SectionTime_1": 0,
      "PGroupSet_2": "half", "JellyTypeSet_2": "j", "SectionTime_2": 0}, "2": {
      "PGroupSet_1": "half", "JellyTypeSet_1": "j", "SectionTime_1": -0.5,
      "PGroupSet_2": "never", "JellyTypeSet_2": "j", "SectionTime_2": 0}})");
    for (int level : {1, 2}) {
        play.level = level;
        stage()->startStage();
        const std::string first = stage()->takePlatformGroupSetId();
        for (int i = 0; i < 500; ++i) {
            stage()->takePlatformGroupSetId();
            stage()->update(1.0f);
        }
        EXPECT_EQ(stage()->getCurrentPlatformGroupSetId(), first) << "level " << level;
    }
}

// After a run has reached C, startStage resets the current section to none. The next pattern
// starts A again, with a count of one and no elapsed time.
TEST_F(StageDataTest, EveryRunStartsAgainFromTheFirstSection) {
    ship(TWLStageDataManager::kFileName, kTimedStages);
    stage()->startStage();
    for (int i = 0; i < 10; ++i) {
        stage()->takePlatformGroupSetId();
        stage()->update(10.0f);
    }
    ASSERT_EQ(stage()->getCurrentPlatformGroupSetId(), "C");
    stage()->startStage();
    EXPECT_EQ(stage()->getCurrentSection(), nullptr);
    EXPECT_EQ(stage()->takePlatformGroupSetId(), "A");
    EXPECT_EQ(stage()->getCurrentSection()->takenCount, 1);
    EXPECT_FLOAT_EQ(stage()->getCurrentSection()->elapsedTime, 0.0f);
}

// A record with no section 1 is reported once at load, and its run starts from section 2. That
// section has a one-pattern limit, so it gives way to section 3 at the next update.
TEST_F(StageDataTest, ARecordWithoutItsFirstSectionIsReportedAndStartsWithTheNext) {
    ship(TWLStageDataManager::kFileName, R"({"1": {
      "PGroupSet_2": "second", "JellyTypeSet_2": "j", "SectionTime_2": -1,
      "PGroupSet_3": "third", "JellyTypeSet_3": "j", "SectionTime_3": 0}})");
    const auto lines = loggedLines([&] { stage()->loadData(0); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no first section"), std::string::npos) << lines[0];
    stage()->startStage();
    // getJellyTypeSetId already gives the first section's jelly set before any pattern is taken,
    // whereas getCurrentJellyTypeSetId gave an empty id at that point in the timed test.
    EXPECT_EQ(stage()->getJellyTypeSetId(), "j");
    EXPECT_EQ(stage()->takePlatformGroupSetId(), "second");
    stage()->update(0.1f);
    EXPECT_EQ(stage()->takePlatformGroupSetId(), "third");
}

// Only section 7 is given, and its group set is empty, so the record yields no section. Two lines
// are logged, the second saying so, and every id stays empty with no current section even after an
// update.
TEST_F(StageDataTest, WithoutSectionsOrWithoutATableTheRunGetsEmptyIds) {
    ship(TWLStageDataManager::kFileName, R"({"1": {"PGroupSet_7": "", "JellyTypeSet_7": "j", "SectionTime_7": 1}})");
    auto lines = loggedLines([&] { stage()->startStage(); });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("gives no section"), std::string::npos) << lines[1];
    EXPECT_EQ(stage()->takePlatformGroupSetId(), "");
    EXPECT_EQ(stage()->getJellyTypeSetId(), "");
    stage()->update(1.0f);
    EXPECT_EQ(stage()->getCurrentSection(), nullptr);

    // The singleton is forgotten first because otherwise the table is read only once. The empty
    // table text then logs at least one line and gives empty ids.
    testsupport::forgetSingletons<TWLStageDataManager>();
    ship(TWLStageDataManager::kFileName, "");
    lines = loggedLines([&] { stage()->startStage(); });
    EXPECT_FALSE(lines.empty());
    EXPECT_EQ(stage()->takePlatformGroupSetId(), "");
    stage()->update(1.0f);
    EXPECT_EQ(stage()->getCurrentJellyTypeSetId(), "");
}

// Shipping a new table text does not change an already loaded manager, so the second startStage
// still gives old. Only loadData rereads the table, and it also clears the sections and the
// current section, so the next startStage builds them from the new text.
TEST_F(StageDataTest, TheTableIsReadOnceUnlessReloaded) {
    ship(TWLStageDataManager::kFileName, R"({"1": {"PGroupSet_1": "old", "JellyTypeSet_1": "j", "SectionTime_1": 0}})");
    stage()->startStage();
    ship(TWLStageDataManager::kFileName, R"({"1": {"PGroupSet_1": "new", "JellyTypeSet_1": "j", "SectionTime_1": 0}})");
    stage()->startStage();
    EXPECT_EQ(stage()->takePlatformGroupSetId(), "old");
    stage()->loadData(1);
    // A reload forgets the run's sections with the table they came from.
    EXPECT_TRUE(stage()->getSections().empty());
    EXPECT_EQ(stage()->getCurrentSection(), nullptr);
    stage()->startStage();
    EXPECT_EQ(stage()->takePlatformGroupSetId(), "new");
}

}  // namespace
