/*
 * Pins down how TWLAbility records and TWLAbilityMap combine; a record is an ability id with
 * values keyed by sub-key. The ability id picks the merge rule, checked case by case: a per-mille
 * product truncated toward zero, a maximum, or a sum, each held at the int limits. Further tests
 * cover zero values, records with another id or none, set replacing a whole record, and maps
 * merged whole or bonuses only.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/course/TWLAbility.h"
#include "game/course/TWLAbilityMap.h"

using VRKLibrary::TWLAbility;
using VRKLibrary::TWLAbilityMap;

namespace {

// Builds a one-value record through set, which replaces both the id and every earlier value.
TWLAbility ability(int id, int subKey, int value) {
    TWLAbility made;
    made.set(id, subKey, value);
    return made;
}

TEST(AbilityTest, MergeRulesByAbilityId) {
    const struct Case {
        int abilityId;
        int first;
        int second;
        int merged;
    } cases[] = {
        {1004, 1200, 1500, 1800},  // per-mille factors multiply
        {1040, 1500, 999, 1498},   // and the division truncates
        {1024, -1500, 999, -1498}, // toward zero
        {1028, 80, 120, 120},      // maximum
        {1028, 120, 80, 120},
        {1045, -5, -9, 0},         // a maximum starts from the empty record's 0
        {1007, 3, 2, 5},           // sum
        {1001, 3, 4, 7},           // ids outside 1004-1045 add up
        {1099, 1000, 2000, 3000},
        {1003, 1, 1, 2},
    };
    // Each case starts from a fresh map, so the first merge fills an empty record and only the
    // second applies the rule. For example, 1200 × 1500 / 1000 = 1800, and 1500 × 999 / 1000 =
    // 1498.5 is cut to 1498, or to -1498 for -1500.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.abilityId);
        TWLAbilityMap map;
        const TWLAbility first = ability(c.abilityId, 0, c.first);
        const TWLAbility second = ability(c.abilityId, 0, c.second);
        map.mergeAbility(&first);
        map.mergeAbility(&second);
        EXPECT_EQ(map.getValue(c.abilityId, 0), c.merged);
    }
}

// INT_MAX × 2000 / 1000 needs twice INT_MAX, and INT_MAX + 5 and INT_MIN − 5 overflow an int, yet
// each result stays at the limit it passed.
TEST(AbilityTest, LargeValuesSaturateInsteadOfOverflowing) {
    TWLAbility product = ability(1004, 0, INT_MAX);
    const TWLAbility factor = ability(1004, 0, 2000);
    product.merge(&factor);
    EXPECT_EQ(product.valueAt(0), INT_MAX);
    TWLAbility sum = ability(1010, 0, INT_MAX);
    const TWLAbility more = ability(1010, 0, 5);
    sum.merge(&more);
    EXPECT_EQ(sum.valueAt(0), INT_MAX);
    TWLAbility negative = ability(1010, 0, INT_MIN);
    const TWLAbility less = ability(1010, 0, -5);
    negative.merge(&less);
    EXPECT_EQ(negative.valueAt(0), INT_MIN);
}

TEST(AbilityTest, ZeroValuesNeitherSetNorReset) {
    TWLAbilityMap map;
    const TWLAbility empty = ability(1032, 0, 0);
    map.mergeAbility(&empty);
    // Merging a zero leaves an entry that find returns, but hasAbility still answers false for it.
    EXPECT_FALSE(map.hasAbility(1032));
    EXPECT_NE(map.find(1032), nullptr);

    // A product rule starts from the incoming value: 0 is no factor yet.
    TWLAbility target = ability(1005, 0, 0);
    const TWLAbility factor = ability(1005, 0, 1300);
    target.merge(&factor);
    EXPECT_EQ(target.valueAt(0), 1300);
    // A 0 coming in is skipped.
    TWLAbility zero;
    zero.abilityId = 1005;
    zero.values[0] = 0;
    target.merge(&zero);
    EXPECT_EQ(target.valueAt(0), 1300);
}

TEST(AbilityTest, MainValueAndFirstSubKeySkipZeros) {
    TWLAbility skill;
    skill.abilityId = 1014;
    skill.values[0] = 0;
    skill.values[503] = 40;
    // Both the main value and the first sub-key pass over the zero stored under sub-key 0 and take
    // the entry at 503.
    EXPECT_EQ(skill.getMainValue(), 40);
    EXPECT_EQ(skill.getFirstSubKey(), 503);
    EXPECT_TRUE(skill.hasValue());

    TWLAbilityMap map;
    const TWLAbility onlyZero = ability(1014, 0, 25);
    map.mergeAbility(&onlyZero);
    // A sub-key the record lacks reads as 0, and so does an ability the map lacks.
    EXPECT_EQ(map.getValue(1014, 503), 0);
    EXPECT_EQ(map.getValue(1014, 0), 25);
    EXPECT_EQ(map.getValue(1020, 0), 0);
    EXPECT_EQ(map.find(1020), nullptr);  // reading an absent ability adds nothing

    const TWLAbility none;
    EXPECT_EQ(none.getMainValue(), 0);
    EXPECT_EQ(none.getFirstSubKey(), 0);
    EXPECT_FALSE(none.hasValue());
}

TEST(AbilityTest, RecordsOfDifferentIdsDoNotMergeAndAnEmptyOneTakesTheId) {
    TWLAbility bonus = ability(1006, 0, 100);
    const TWLAbility score = ability(1004, 0, 1200);
    bonus.merge(&score);
    // A record with another id is ignored: bonus keeps id 1006 and its value 100.
    EXPECT_EQ(bonus.abilityId, 1006);
    EXPECT_EQ(bonus.valueAt(0), 100);

    TWLAbility empty;
    empty.values[7] = 99;  // whatever an empty record held is dropped
    // A record with no id takes the incoming id and only the incoming values: the stray value at 7
    // is gone, leaving one entry.
    empty.merge(&score);
    EXPECT_EQ(empty.abilityId, 1004);
    EXPECT_EQ(empty.values.size(), 1u);
    EXPECT_EQ(empty.valueAt(0), 1200);

    // A null record changes nothing.
    bonus.merge(nullptr);
    EXPECT_EQ(bonus.valueAt(0), 100);
}

TEST(AbilityTest, SetReplacesEverything) {
    TWLAbility record = ability(1020, 3, 8);
    record.set(1021, 4, 9);
    EXPECT_EQ(record.abilityId, 1021);
    EXPECT_EQ(record.values.size(), 1u);
    EXPECT_EQ(record.valueAt(4), 9);
}

TEST(AbilityTest, MapsMergeWholeOrOnlyTheBonuses) {
    TWLAbilityMap character;
    for (const TWLAbility& a : {ability(1004, 0, 1100), ability(1005, 0, 1200), ability(1006, 0, 1300),
                                ability(1028, 0, 60)}) {
        character.mergeAbility(&a);
    }
    TWLAbilityMap all;
    all.mergeAll(&character);
    all.mergeAll(&character);
    // Merging the same map twice applies the product rule to itself: 1100, then 1100 × 1100 / 1000
    // = 1210, while the maximum rule keeps 60.
    EXPECT_EQ(all.getValue(1004, 0), 1210);
    EXPECT_EQ(all.getValue(1028, 0), 60);

    TWLAbilityMap bonuses;
    // Entries 1004, 1005 and 1006 come across unchanged; 1028 does not, leaving three.
    bonuses.mergeBonusesOnly(&character);
    EXPECT_EQ(bonuses.getValue(1004, 0), 1100);
    EXPECT_EQ(bonuses.getValue(1005, 0), 1200);
    EXPECT_EQ(bonuses.getValue(1006, 0), 1300);
    EXPECT_FALSE(bonuses.hasAbility(1028));
    EXPECT_EQ(bonuses.abilities().size(), 3u);

    all.mergeAll(nullptr);
    all.mergeBonusesOnly(nullptr);
    all.mergeAbility(nullptr);
    // Null maps and records are ignored, so the four entries remain.
    EXPECT_EQ(all.abilities().size(), 4u);
}

}  // namespace
