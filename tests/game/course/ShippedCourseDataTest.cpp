/*
 * Loads the course tables shipped in the resource root the way the game does, in start-up order,
 * and checks them alone and against each other. SetUp points the platform layer at the built
 * resources and a fresh data home, then loads every course manager inside loggedLines so that any
 * logged complaint is kept. Each test reads the managers' singletons, and TearDown forgets them so
 * the next test loads from scratch. The cross checks run from stage sections to sets, from sets to
 * groups, and from groups to patterns and jellies, and end with a simulated two-minute run that
 * must pass through every section.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "tests/game/course/CourseTestSupport.h"
#include "tests/game/course/PlayDataDouble.h"
#include "engine/core/GEPoolManager.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "game/course/AllToolDataManager.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/course/TWLFeverPlatformGroupSetManager.h"
#include "game/course/TWLInnerSystemConfig.h"
#include "game/course/DataTableText.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "game/course/TWLJellyTypeSetManager.h"
#include "game/course/TWLLevelContentsDataManager.h"
#include "game/course/TWLPlatformGroupSetManager.h"
#include "game/course/TWLStageDataManager.h"
#include "tests/support/EngineState.h"
#include "tests/support/GameState.h"

using coursetest::loggedLines;
using namespace VRKLibrary;

namespace {

// Tuning entries the tuning test requires. Each must be found by findEntry and give a value text
// from getValueText(entry, 1). A record must hold one field, or four when it carries Tag_1.
constexpr const char* kTuningEntries[] = {
    "Platform_Small_ColBoxOffset", "Platform_Small_ColBoxSize", "Platform_Large_ColBoxOffset",
    "Platform_Large_ColBoxSize", "Platform_Slide_PosY", "Platform_Slide_ColBoxOffset", "Platform_Slide_ColBoxSize",
    "Platform_Rail_PosY", "Platform_RailEnd_ColBoxOffset", "Platform_RailEnd_ColBoxSize", "Platform_RailMover_GapY",
    "Platform_RailMover_Length", "Platform_RailMover_ColBoxOffset", "Platform_RailMover_ColBoxSize",
    "jelly_ColBoxOffset", "Jelly_ColBoxSize", "Jelly_LineLowest_PosY", "Jelly_LineGapY", "Jelly_LineCount",
    "Character_ColBoxOffset", "Character_SlideColBoxOffset", "Character_GetJellyEffectOffset",
    "Character_ColBoxSize", "Character_SlideColBoxSize", "Character_RunSpeed", "Character_ComboAccelSpeed",
    "Character_JumpWidth", "Character_JumpHeight", "Character_DoubleJumpHeight", "Character_CrashSpeedRate",
    "Character_CrashRollingTime", "Character_CrashImmotalTime", "Platform_RailRunSpeedRate", "Platform_RailUpSpeed",
    "Platform_RailCharHeightLimit", "Character_FeverRunSpeedRate", "Character_FeverDownSpeed",
    "Character_FeverJumpSpeed", "Character_FeverGravity", "Character_FeverJumpUpTime", "Camera_Offset_From_Character",
    "Game_Running_Time_Limit"};

// Jelly ids that must each have a stat record with a resource key and a non-negative stage at 1.
// The run test accepts draws from a narrower set of these.
constexpr int kJellyIds[] = {401, 402, 403, 404, 405, 406, 407, 408, 409, 501, 502, 503, 504, 551, 552, 553};

// The data as the game reads it from the built resource root, loaded in the
// start-up order.
class ShippedCourseDataTest : public ::testing::Test {
protected:
    // The resource root, data home, directory list and file resolver are set before anything loads
    // because the loads below read through them. The data home is the fixture's own temporary
    // folder, so nothing a previous test saved is read.
    void SetUp() override {
        engine::PlatformDirectories::setResourceRoot(GE_RESOURCE_ROOT);
        engine::PlatformDirectories::setDataHome(data.path());
        // Clearing before adding leaves default as the only entry in the list.
        engine::ResourceDirectoryList::getInstance()->clear();
        engine::ResourceDirectoryList::getInstance()->add("default");
        engine::GEFileUtils::setPopupNotify(false);
        engine::GEFileUtils::setFileResolver(VRKFileUtils::getInstance());
        // The managers load in the game's start-up order, and every line they log lands in log.
        // AllToolDataManager and the fever manager are only fetched here; the tests read their
        // data without calling a load method on them.
        log = loggedLines([] {
            AllToolDataManager::getInstance();
            TWLStageDataManager::getInstance()->loadData(0);
            TWLPlatformGroupSetManager::getInstance()->loadData(0);
            TWLJellyTypeSetManager::getInstance()->loadData(0);
            TWLEquipmentManager::getInstance()->loadData(0);
            TWLInnerSystemConfig::getInstance()->loadData(false);
            TWLJellyStatDataManager::getInstance()->loadData(0);
            TWLLevelContentsDataManager::getInstance()->loadData();
            TWLFeverPlatformGroupSetManager::getInstance();
        });
    }
    void TearDown() override {
        // Every singleton SetUp created is forgotten, so the next test's SetUp builds and loads
        // them again instead of reusing this test's data.
        testsupport::forgetSingletons<TWLFeverPlatformGroupSetManager, TWLJellyTypeSetManager,
                                      TWLPlatformGroupSetManager, TWLStageDataManager, TWLLevelContentsDataManager,
                                      TWLJellyStatDataManager, TWLInnerSystemConfig, TWLEquipmentManager,
                                      AllToolDataManager>();
        testsupport::forgetFilesAndStores();
    }

    // One of the shipped tables as the game reads it.
    static TableMap table(const char* name) {
        TableMap loaded;
        // Reads the raw table through the JSON manager, past the course managers, so the stage
        // test sees the fields as shipped and not as a manager parsed them.
        VRKJsonManager::getInstance()->loadDataFile(name, loaded);
        return loaded;
    }

    // A new folder for each test; SetUp makes it the data home.
    testsupport::TemporaryFolder data;
    // Every line logged while the managers loaded in SetUp.
    std::vector<std::string> log;
    // Player state the course managers read; the run test sets its level before each run.
    coursetest::PlayDataDouble play;
};

// The streamed log.front() is evaluated only when the expectation fails, which is exactly when the
// log has a line.
TEST_F(ShippedCourseDataTest, EverythingLoadsWithoutALoggedFault) {
    // Nothing is said to a player (the fever sets are listed at the debug level only).
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(ShippedCourseDataTest, TheTuningTableHoldsAPlayableCourse) {
    TWLInnerSystemConfig* tuning = TWLInnerSystemConfig::getInstance();
    for (const char* entry : kTuningEntries) {
        const RecordMap* found = tuning->findEntry(entry);
        // ASSERT, not EXPECT, because the lines below dereference found.
        ASSERT_NE(found, nullptr) << entry;
        // Every entry has its value, and a tagged one both tags with their values.
        const bool tagged = found->count("Tag_1") != 0;
        // A record carrying Tag_1 must have exactly four fields; any other record must have
        // exactly one.
        EXPECT_EQ(found->size(), tagged ? 4u : 1u) << entry;
        EXPECT_NE(tuning->getValueText(entry, 1), nullptr) << entry;
    }
    EXPECT_GT(tuning->getValue("Character_RunSpeed", 1), 0.0f);
    EXPECT_GT(tuning->getValue("Character_JumpWidth", 1), 0.0f);
    EXPECT_GT(tuning->getValue("Character_JumpHeight", 1), 0.0f);
    EXPECT_GT(tuning->getValue("Character_DoubleJumpHeight", 1), 0.0f);
    // The float value is truncated to int before the comparison, so a value of 3.9 counts as 3 and
    // fails.
    EXPECT_GE(static_cast<int>(tuning->getValue("Jelly_LineCount", 1)), 4);
    EXPECT_GT(tuning->getValue("Jelly_LineGapY", 1), 0.0f);
    for (const char* box : {"Platform_Small_ColBoxSize", "Platform_Large_ColBoxSize", "Platform_Slide_ColBoxSize",
                            "Jelly_ColBoxSize", "Character_ColBoxSize", "Character_SlideColBoxSize"}) {
        // Width and Height are read as tags of each box entry. A box of zero size fails here,
        // before the geometry checks below build on these heights.
        EXPECT_GT(tuning->getTaggedValue(box, "Width"), 0.0f) << box;
        EXPECT_GT(tuning->getTaggedValue(box, "Height"), 0.0f) << box;
    }
    // The camera stands still in height: a double jump from the top of a plain
    // jump keeps the whole runner inside the 320 points of the view.
    const float floorOnScreen = -tuning->getTaggedValue("Camera_Offset_From_Character", "OffsetY");
    // The double jump adds to the plain jump height because it starts from the top of the first
    // jump.
    const float highestFeet =
        tuning->getValue("Character_JumpHeight", 1) + tuning->getValue("Character_DoubleJumpHeight", 1);
    // For example, an OffsetY of -100 puts the floor at 100. A jump height of 80 and a double jump
    // of 70 then lift the feet to 250, leaving 70 points for the collision box's offset and
    // height.
    EXPECT_LE(floorOnScreen + highestFeet + tuning->getTaggedValue("Character_ColBoxOffset", "OffsetY") +
                  tuning->getTaggedValue("Character_ColBoxSize", "Height"),
              320.0f);
    // The sliding runner fits under a slide, the standing one does not.
    const float slideBottom = tuning->getValue("Platform_Slide_PosY", 1) + tuning->getTaggedValue("Platform_Slide_ColBoxOffset", "OffsetY");
    // The slide's collision box starts at its PosY plus its box OffsetY. The sliding box's top
    // (offset plus height) must lie strictly below that point, and the standing box's top strictly
    // above it.
    EXPECT_LT(tuning->getTaggedValue("Character_SlideColBoxOffset", "OffsetY") +
                  tuning->getTaggedValue("Character_SlideColBoxSize", "Height"),
              slideBottom);
    EXPECT_GT(tuning->getTaggedValue("Character_ColBoxOffset", "OffsetY") +
                  tuning->getTaggedValue("Character_ColBoxSize", "Height"),
              slideBottom);
}

// Checks the equipment ids that the default player and the lobby depend on. These are characters 1
// to 7, pets 101 to 112 in group 2, at least eight ids in 201 to 299, and character 1 among the
// ids for level 1.
TEST_F(ShippedCourseDataTest, TheEquipmentOfTheDefaultPlayerAndTheLobby) {
    TWLEquipmentManager* equipment = TWLEquipmentManager::getInstance();
    EXPECT_EQ(equipment->getEquipmentName(1), "ch01");
    EXPECT_EQ(equipment->getEquipmentName(101), "pet01");
    ASSERT_NE(equipment->find(2), nullptr);  // the relief character
    // The expected name is built as ch0 plus the id, which matches only one-digit ids; running the
    // loop past 9 would need a different pattern.
    for (int id = 1; id <= 7; ++id) {
        EXPECT_EQ(equipment->getEquipmentName(id), "ch0" + std::to_string(id));
    }
    for (int id = 101; id <= 112; ++id) {
        ASSERT_NE(equipment->find(id), nullptr) << id;
        EXPECT_EQ(equipment->find(id)->idGroup, 2);
    }
    int boosts = 0;
    // The ids in this range need not be contiguous: each of the 99 ids is looked up and the hits
    // are counted.
    for (int id = 201; id <= 299; ++id) {
        boosts += equipment->find(id) != nullptr ? 1 : 0;
    }
    EXPECT_GE(boosts, 8);
    std::vector<int> firstLevel;
    // collectIdsForLevel fills the vector passed in. The test requires only that id 1 is among the
    // ids returned.
    equipment->collectIdsForLevel(1, firstLevel);
    EXPECT_NE(std::find(firstLevel.begin(), firstLevel.end(), 1), firstLevel.end());
}

// The timed buffs' values are milliseconds, so the minimum of 1000 means one second. 409's item
// value must be strictly greater than 408's, which must itself be positive.
TEST_F(ShippedCourseDataTest, EveryJellyHasStatsAndItemsAreUnlockedFromLevelOne) {
    TWLJellyStatDataManager* stats = TWLJellyStatDataManager::getInstance();
    for (int id : kJellyIds) {
        TWLJellyStatData* record = stats->find(id);
        // ASSERT stops the test before record is dereferenced.
        ASSERT_NE(record, nullptr) << id;
        EXPECT_FALSE(record->resourceKey.empty()) << id;
        EXPECT_GE(record->getStageAt(1), 0) << id;
    }
    for (int id = 401; id <= 407; ++id) {
        EXPECT_TRUE(stats->hasUpgradeAt(id, 1)) << id;
    }
    for (int id : {403, 404, 405, 407}) {  // timed buffs: milliseconds
        EXPECT_GE(stats->find(id)->itemValue, 1000) << id;
    }
    EXPECT_GT(stats->find(408)->itemValue, 0);
    EXPECT_GT(stats->find(409)->itemValue, stats->find(408)->itemValue);
}

// Each level from 2 to 30 is compared with the one before it. Experience must strictly rise, the
// bonus score must never fall and the coin reward must never be negative, while level 1 starts at
// 0 experience.
TEST_F(ShippedCourseDataTest, LevelsOneToThirtyWithRisingExperience) {
    TWLLevelContentsDataManager* levels = TWLLevelContentsDataManager::getInstance();
    EXPECT_EQ(levels->getMaxLevel(), 30);
    EXPECT_EQ(levels->getExp(1), 0);
    for (int level = 2; level <= 30; ++level) {
        EXPECT_GT(levels->getExp(level), levels->getExp(level - 1)) << level;
        EXPECT_GE(levels->getBonusScore(level), levels->getBonusScore(level - 1)) << level;
        EXPECT_GE(levels->getRewardCoin(level), 0) << level;
    }
}

// Checks the three level design lists against each other. Each pattern's jelly ids must exist, the
// patterns together must use every column kind and the layouts every code, and each layout must
// have 24 heights. Each group's entries must name existing patterns, with percents summing to
// exactly 100.
TEST_F(ShippedCourseDataTest, TheLevelDesignDataHangsTogether) {
    AllToolDataManager* tools = AllToolDataManager::getInstance();
    const PlatformDataList& patterns = tools->platformDataList();
    // Pattern 0 must exist with a twelve-character layout of all 1s, and the list must hold 10 to
    // 20 patterns.
    ASSERT_NE(patterns.find(0), nullptr);
    EXPECT_EQ(patterns.find(0)->layout, "111111111111");
    EXPECT_GE(patterns.size(), 10u);
    EXPECT_LE(patterns.size(), 20u);
    std::set<char> columns;
    for (const auto& [id, pattern] : patterns.records()) {
        columns.insert(pattern->layout.begin(), pattern->layout.end());
        for (std::int16_t jelly : pattern->jellyIds) {
            EXPECT_NE(tools->jellyDataList().find(jelly), nullptr) << "pattern " << id << " jelly " << jelly;
        }
    }
    // Iterating a std::string instead of the raw literal leaves out the terminating null
    // character, which would otherwise be checked as a column kind.
    for (char kind : std::string("1234678o")) {
        EXPECT_EQ(columns.count(kind), 1u) << "no pattern has the column " << kind;
    }
    std::set<char> codes;
    for (const auto& [id, layout] : tools->jellyDataList().records()) {
        EXPECT_EQ(layout->heights.size(), 24u) << id;
        codes.insert(layout->codes.begin(), layout->codes.end());
    }
    // The string is iterated for the same reason as above: the null terminator is not checked as a
    // code.
    for (char kind : std::string("123456789ABCDEFGHIo")) {
        EXPECT_EQ(codes.count(kind), 1u) << "no jelly layout has the code " << kind;
    }
    for (const auto& [id, group] : tools->groupDataList().records()) {
        int total = 0;
        for (const SGroupData::Entry& entry : group->entries) {
            // Every group is checked here, stage and fever groups alike. Entries of 60 and 40
            // pass, while entries of 60 and 30 fail the sum below.
            EXPECT_NE(patterns.find(entry.platformId), nullptr) << "group " << id;
            total += entry.percent;
        }
        EXPECT_EQ(total, 100) << "group " << id;
    }
}

// Every fever set needs a positive total time and a non-negative penalty time. The seeded draws
// must reach exactly the candidate groups, those candidates must be every fever group, and each
// fever group's patterns may use only x and o columns.
TEST_F(ShippedCourseDataTest, TheFirstFeverSetListsEveryFeverGroup) {
    TWLFeverPlatformGroupSetManager* fever = TWLFeverPlatformGroupSetManager::getInstance();
    const GroupDataList& groups = AllToolDataManager::getInstance()->groupDataList();
    ASSERT_TRUE(fever->hasSet(1));  // the first bonus combo starts a fever
    std::set<int> drawn;
    for (std::int16_t setId : fever->setIds()) {
        // selectSet makes this set the one that the time, penalty and pick calls that follow read
        // from.
        fever->selectSet(setId);
        EXPECT_GT(fever->getTotalTime(), 0) << setId;
        EXPECT_GE(fever->getPenaltyTime(), 0) << setId;
        for (unsigned int seed = 1; seed <= 200; ++seed) {
            // With each seed fixed, draws made through std::rand repeat identically between test
            // runs.
            std::srand(seed);
            drawn.insert(fever->pickGroup());
        }
    }
    const std::vector<std::int16_t>& candidates = fever->candidateGroupIds();
    // drawn gathers the picks from every set. It is compared with the candidate list that the
    // manager reports after the last set was selected.
    EXPECT_EQ(drawn, std::set<int>(candidates.begin(), candidates.end()));
    // Every group outside the stage sets' range is a fever group, and the
    // first set lists them all.
    std::set<int> feverGroups;
    for (const auto& [id, group] : groups.records()) {
        if (id < 1000 || id > 8999) {
            feverGroups.insert(id);
        }
    }
    // Without this check, the equality below would pass when both sets are empty.
    EXPECT_FALSE(feverGroups.empty());
    EXPECT_EQ(std::set<int>(candidates.begin(), candidates.end()), feverGroups);
    for (std::int16_t groupId : candidates) {
        // Fever patterns carry fever blocks or lie open.
        for (const SGroupData::Entry& entry : groups.find(groupId)->entries) {
            const std::string& layout = AllToolDataManager::getInstance()->platformDataList().at(entry.platformId)->layout;
            // find_first_not_of returns npos only when every character is x or o, so an empty
            // layout passes too.
            EXPECT_EQ(layout.find_first_not_of("xo"), std::string::npos) << "pattern " << entry.platformId;
        }
    }
}

// Reads the stage, group set and jelly set tables raw and checks their references in both
// directions. Each section of each level record must name a group set and a jelly set that exist
// and must have a section time. Every record needs at least two sections, and every set must be
// named by some section.
TEST_F(ShippedCourseDataTest, EveryStageSectionNamesSetsThatExist) {
    const TableMap stages = table(TWLStageDataManager::kFileName);
    const TableMap groupSets = table(TWLPlatformGroupSetManager::kFileName);
    const TableMap jellySets = table(TWLJellyTypeSetManager::kFileName);
    // Offline players may have no level yet.
    EXPECT_EQ(stages.count("0"), 1u);
    EXPECT_EQ(stages.count("1"), 1u);
    std::set<std::string> namedGroupSets;
    std::set<std::string> namedJellySets;
    for (const auto& [level, record] : stages) {
        // PGroupSet_1 must exist in every record. Later sections may have gaps, which the loop
        // below skips.
        EXPECT_NE(findField(record, "PGroupSet_1"), nullptr) << level;
        int sections = 0;
        // Sections are looked up by number from 1 to kMaxSections, so a section numbered beyond
        // that is never checked.
        for (int i = 1; i <= TWLStageDataManager::kMaxSections; ++i) {
            const std::string* groupSet = findField(record, "PGroupSet_" + std::to_string(i));
            if (groupSet == nullptr) {
                continue;
            }
            ++sections;
            const std::string* jellySet = findField(record, "JellyTypeSet_" + std::to_string(i));
            // ASSERT rather than EXPECT, because jellySet is dereferenced below.
            ASSERT_NE(jellySet, nullptr) << level << " " << i;
            ASSERT_NE(findField(record, "SectionTime_" + std::to_string(i)), nullptr) << level << " " << i;
            EXPECT_EQ(groupSets.count(*groupSet), 1u) << level << " names " << *groupSet;
            EXPECT_EQ(jellySets.count(*jellySet), 1u) << level << " names " << *jellySet;
            namedGroupSets.insert(*groupSet);
            namedJellySets.insert(*jellySet);
        }
        EXPECT_GE(sections, 2) << level;
    }
    // Every set is used, every group set draws groups the level design has, and
    // every jelly type set has its three chances.
    const GroupDataList& groups = AllToolDataManager::getInstance()->groupDataList();
    for (const auto& [name, set] : groupSets) {
        EXPECT_EQ(namedGroupSets.count(name), 1u) << name;
        int weight = 0;
        for (const auto& [field, value] : set) {
            // A group set's field names are read as numbers. A name in the group id range weighs
            // that group by its value, and the test allows speed as the only other field. The
            // weights must sum above zero, so a set holding only speed fails.
            const int id = dataTextToInt(field);
            if (id >= TWLPlatformGroupSetManager::kFirstGroupId && id <= TWLPlatformGroupSetManager::kLastGroupId) {
                EXPECT_NE(groups.find(static_cast<std::int16_t>(id)), nullptr) << name << " weighs group " << id;
                weight += dataTextToInt(value);
            } else {
                EXPECT_EQ(field, "speed") << name;
            }
        }
        EXPECT_GT(weight, 0) << name;
    }
    for (const auto& [name, set] : jellySets) {
        EXPECT_EQ(namedJellySets.count(name), 1u) << name;
        // Only the presence of the three chance fields is checked, not their values.
        for (const char* field : {"CoinJellyProb", "ItemJellyProb", "AlphabetJellyProb"}) {
            EXPECT_NE(findField(set, field), nullptr) << name << " " << field;
        }
    }
}

// Simulates a two-minute run at several levels, drawing one group every 144 frames and ten jellies
// with each. It checks that the draws exist, that the speed rate stays within 0.9 to 1.5, and that
// the stage visits all its sections and ends in the last one.
TEST_F(ShippedCourseDataTest, RunsGoThroughTheirSectionsDrawingGroupsAndJelliesThatExist) {
    const GroupDataList& groups = AllToolDataManager::getInstance()->groupDataList();
    // chooseJellyId may return only these twelve ids, which are fewer than kJellyIds lists.
    const std::set<int> jellyIds = {401, 402, 403, 404, 405, 406, 407, 501, 502, 503, 551, 552};
    TWLStageDataManager* stage = TWLStageDataManager::getInstance();
    for (int level : {0, 1, 4, 7, 12, 30}) {
        // The level is set before startRun, because the sections checked below belong to the level
        // record the run starts from.
        play.level = level;
        // Seeding per level makes each level's draws through std::rand repeat from one test run to
        // the next.
        std::srand(static_cast<unsigned int>(level) + 1);
        TWLPlatformGroupSetManager::getInstance()->startRun();
        std::set<const TWLStageSection*> visited;
        // Two minutes at 60 frames a second, a pattern every 2.4 seconds, ten jellies each.
        for (int frame = 0; frame < 120 * 60; ++frame) {
            // 144 frames at 60 frames a second is 2.4 seconds. Frames 0, 144, and so on up to 7056
            // give 50 patterns over the 7200 frames.
            if (frame % 144 == 0) {
                const int group = TWLPlatformGroupSetManager::getInstance()->pickGroup();
                ASSERT_NE(groups.find(static_cast<std::int16_t>(group)), nullptr) << "level " << level;
                const float speed = TWLPlatformGroupSetManager::getInstance()->getSpeedRate();
                EXPECT_GE(speed, 0.9f);
                EXPECT_LE(speed, 1.5f);
                for (int jelly = 0; jelly < 10; ++jelly) {
                    EXPECT_EQ(jellyIds.count(TWLJellyTypeSetManager::getInstance()->chooseJellyId()), 1u);
                    EXPECT_TRUE(TWLJellyTypeSetManager::getInstance()->hasCurrentSet());
                }
            }
            // Each frame advances the stage by a sixtieth of a second after any pattern is drawn,
            // so the frame of a pattern counts toward its section's time.
            stage->update(1.0f / 60);
            // visited holds section pointers, so it counts distinct sections. The check below
            // needs every section to have been current at some frame.
            visited.insert(stage->getCurrentSection());
        }
        // By the end of two minutes the run has reached its last section.
        EXPECT_EQ(stage->getCurrentSection(), stage->getSections().back().get()) << "level " << level;
        EXPECT_EQ(visited.size(), stage->getSections().size()) << "level " << level;
    }
}

}  // namespace
