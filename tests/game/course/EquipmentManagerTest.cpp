/*
 * Checks that the equipment manager reads its JSON table from the shipped bundle into records
 * found by id, merges each record's ability slots and reports missing fields. Each test ships a
 * table under the manager's file name, calls loadData, then queries find, getEquipmentName or
 * collectIdsForLevel. The play-data double checks how a character, a relief character, a pet and
 * boosts combine into one run's abilities. TearDown drops the manager singleton before the
 * bundle's own teardown, so each test's first getInstance builds a manager with no records loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/course/CourseTestSupport.h"
#include "tests/game/course/PlayDataDouble.h"
#include "game/course/TWLEquipmentManager.h"
#include "tests/support/GameState.h"

using coursetest::loggedLines;
using VRKLibrary::TWLEquipmentData;
using VRKLibrary::TWLEquipmentManager;

namespace {

// Descriptions every record needs; the tests add what they are about.
std::string record(const std::string& id, const std::string& fields) {
    // Yields one JSON member keyed by id, with no trailing comma, so callers join records with ","
    // and wrap them in braces themselves.
    return "\"" + id + "\": {" + fields +
           ", \"BriefDescription\": \"b\", \"UnlockedDescription\": \"u\", \"DetailDescription\": \"d\"}";
}

// The name is the key plus " name", the resource key is the key itself, and the purchase type is
// always 1. The abilities argument is raw JSON of Id_N, SubKey_N and Value_N fields. For example
// plain("2", "ch02", 3, ...) gives the name "ch02 name" and RequiredLevel 3.
std::string plain(const std::string& id, const std::string& key, int level, const std::string& abilities) {
    return record(id, "\"EquipmentName\": \"" + key + " name\", \"ResourceKeyString\": \"" + key +
                          "\", \"RequiredLevel\": " + std::to_string(level) + ", \"PurchaseType\": 1, " + abilities);
}

// Ids 1 to 3 are characters, 101 a pet, 201 a boost and 0 a record the lookups must ignore. The
// tests expect group 1 for the characters, 2 for 101 and 3 for 201. Only ids 2 and 201 have
// RequiredLevel 3.
const std::string kTable = "{" +
    plain("1", "ch01", 1, R"("Id_1": 0, "Id_2": 0)") + "," +
    plain("2", "ch02", 3, R"("Id_1": 1004, "SubKey_1": 0, "Value_1": 1200, "Id_2": 1004, "SubKey_2": 0, "Value_2": 1500)") + "," +
    plain("3", "ch03", 5, R"("Id_1": 1028, "SubKey_1": 0, "Value_1": 80, "Id_2": 1007, "SubKey_2": 0, "Value_2": 3)") + "," +
    plain("101", "pet01", 1, R"("Id_1": 1028, "SubKey_1": 0, "Value_1": 120, "Id_2": 1007, "SubKey_2": 0, "Value_2": 2)") + "," +
    plain("201", "boost01", 3, R"("Id_1": 1004, "SubKey_1": 0, "Value_1": 1500, "Id_2": -1)") + "," +
    plain("0", "nobody", 1, R"("Id_1": 0, "Id_2": 0)") + "}";

class EquipmentManagerTest : public coursetest::BundleTest {
protected:
    void TearDown() override {
        // Dropping the singleton first means no parsed records survive into the next test,
        // whatever files that test ships.
        testsupport::forgetSingletons<TWLEquipmentManager>();
        BundleTest::TearDown();
    }
    TWLEquipmentManager* equipment() { return TWLEquipmentManager::getInstance(); }
};

TEST_F(EquipmentManagerTest, RecordsCarryTheirFieldsAndMergedAbilities) {
    ship(TWLEquipmentManager::kFileName, kTable);
    // An empty log means a complete table loads without any report.
    EXPECT_TRUE(loggedLines([&] { equipment()->loadData(0); }).empty());

    const TWLEquipmentData* character = equipment()->find(2);
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->id, 2);
    EXPECT_EQ(character->name, "ch02 name");
    EXPECT_EQ(character->resourceKey, "ch02");
    EXPECT_EQ(character->idGroup, 1);
    EXPECT_EQ(character->requiredLevel, 3);
    EXPECT_EQ(character->purchaseType, 1);
    EXPECT_EQ(character->briefDescription, "b");
    EXPECT_EQ(character->unlockedDescription, "u");
    EXPECT_EQ(character->detailDescription, "d");
    // Two slots of one per-mille ability: 1200 and 1500 give 1800.
    ASSERT_EQ(character->abilities.abilities().size(), 1u);
    // The two per-mille values combine as 1200 * 1500 / 1000 = 1800, the same rule the revive case
    // expects for relief character and boost.
    EXPECT_EQ(character->abilities.find(1004)->values.at(0), 1800);

    EXPECT_EQ(equipment()->find(101)->idGroup, 2);
    EXPECT_EQ(equipment()->find(201)->idGroup, 3);
    // An ability id of 0 or less is no ability.
    EXPECT_TRUE(equipment()->find(1)->abilities.abilities().empty());
    // Record 201's second slot has Id_2 of -1, so only ability 1004 remains.
    EXPECT_EQ(equipment()->find(201)->abilities.abilities().size(), 1u);

    EXPECT_EQ(equipment()->getEquipmentName(101), "pet01");
    // An unknown id gives an empty name and a null record rather than a failure.
    EXPECT_EQ(equipment()->getEquipmentName(999), "");
    EXPECT_EQ(equipment()->find(999), nullptr);
    // Id 0 is never a record, even when the table has one.
    EXPECT_EQ(equipment()->find(0), nullptr);
    EXPECT_EQ(equipment()->getEquipmentName(0), "");
}

TEST_F(EquipmentManagerTest, UnlocksOfALevelInAscendingId) {
    ship(TWLEquipmentManager::kFileName, kTable);
    equipment()->loadData(0);
    std::vector<int> ids = {7};
    // The call appends: the 7 already in the vector stays first. Only ids whose RequiredLevel
    // equals 3 follow, ascending, so ids 1, 101 and 0 (level 1) and 3 (level 5) are left out.
    equipment()->collectIdsForLevel(3, ids);
    EXPECT_EQ(ids, (std::vector<int>{7, 2, 201}));
    ids.clear();
    equipment()->collectIdsForLevel(4, ids);
    EXPECT_TRUE(ids.empty());
}

TEST_F(EquipmentManagerTest, TheRunMergesCharacterPetAndBoosts) {
    ship(TWLEquipmentManager::kFileName, kTable);
    equipment()->loadData(0);
    coursetest::PlayDataDouble play;
    // Main character 3 (magnet 80, fever 3), relief 2 (per-mille 1800), pet 101 (magnet 120, fever
    // 2) and boost 201 (per-mille 1500).
    play.characterSeq = 3;
    play.reliefCharacterSeq = 2;
    play.petSeq = 101;
    play.boostSeqs = {201};
    // Before a revive the relief character is not counted, so 1004 is the boost's 1500 alone.
    // Magnet takes the larger of 80 and 120, and fever seconds sum, 3 + 2 = 5.
    play.applyEquipmentAbilities();
    EXPECT_EQ(play.abilities.getValue(1028, 0), 120);  // the stronger magnet
    EXPECT_EQ(play.abilities.getValue(1007, 0), 5);    // fever seconds add up
    EXPECT_EQ(play.abilities.getValue(1004, 0), 1500);

    // After a revive the relief character counts, and of the main one only its bonuses.
    play.reviveCount = 1;
    // Calling again rebuilds the abilities rather than adding to them: fever drops from 5 to 2
    // instead of growing.
    play.applyEquipmentAbilities();
    // The relief character's 1800 and the boost's 1500 combine per mille, 1800 * 1500 / 1000 =
    // 2700.
    EXPECT_EQ(play.abilities.getValue(1004, 0), 1800 * 1500 / 1000);
    EXPECT_EQ(play.abilities.getValue(1007, 0), 2);
    EXPECT_EQ(play.abilities.getValue(1028, 0), 120);
}

TEST_F(EquipmentManagerTest, AMissingRequiredFieldIsReportedOnceAndReadsEmpty) {
    // Record 5 lacks several fields. Record 6 has every field, and its empty description strings
    // count as present, so it is not reported.
    ship(TWLEquipmentManager::kFileName, R"({
      "5": {"EquipmentName": "half", "RequiredLevel": 2, "Id_1": 1004, "Id_2": 0},
      "6": {"EquipmentName": "whole", "ResourceKeyString": "ch06", "RequiredLevel": 2, "PurchaseType": 2,
            "Id_1": 0, "Id_2": 0, "BriefDescription": "", "UnlockedDescription": "", "DetailDescription": ""}
    })");
    const auto lines = loggedLines([&] { equipment()->loadData(0); });
    // One line covers the whole load and names the file, the record and each missing field.
    ASSERT_EQ(lines.size(), 1u);
    for (const char* part : {"EquipmentData.vkj", "\"5\"", "ResourceKeyString", "PurchaseType", "SubKey_1",
                             "Value_1", "BriefDescription", "UnlockedDescription", "DetailDescription"}) {
        EXPECT_NE(lines[0].find(part), std::string::npos) << part << " in " << lines[0];
    }
    const TWLEquipmentData* half = equipment()->find(5);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->name, "half");
    EXPECT_EQ(half->resourceKey, "");
    // Missing text fields read as empty and missing numbers as 0, and the record is still kept.
    EXPECT_EQ(half->purchaseType, 0);
    // The ability without sub-key and value reads 0 and so holds nothing.
    EXPECT_FALSE(half->abilities.hasAbility(1004));
    EXPECT_EQ(equipment()->find(6)->resourceKey, "ch06");
}

TEST_F(EquipmentManagerTest, LoadingAgainNeedsAReload) {
    ship(TWLEquipmentManager::kFileName, kTable);
    equipment()->loadData(0);
    const TWLEquipmentData* before = equipment()->find(1);
    ship(TWLEquipmentManager::kFileName, "{" + plain("9", "ch09", 1, R"("Id_1": 0, "Id_2": 0)") + "}");
    equipment()->loadData(0);
    // The same pointer shows that loadData(0) on a loaded table keeps the records and does not
    // read the newly shipped file.
    EXPECT_EQ(equipment()->find(1), before);
    // loadData(1) forces a reread that replaces the old table, so id 1 is gone and id 9 appears.
    equipment()->loadData(1);
    EXPECT_EQ(equipment()->find(1), nullptr);
    EXPECT_EQ(equipment()->getEquipmentName(9), "ch09");
    // clear empties the records without reloading.
    equipment()->clear();
    EXPECT_EQ(equipment()->find(9), nullptr);
}

TEST_F(EquipmentManagerTest, AMissingTableLeavesNoRecords) {
    // A missing file logs one line and leaves every lookup empty.
    const auto lines = loggedLines([&] { equipment()->loadData(0); });
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(equipment()->find(1), nullptr);
    EXPECT_EQ(equipment()->getEquipmentName(1), "");
}

}  // namespace
