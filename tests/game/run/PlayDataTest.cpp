/*
 * Tests the run's play data: how its integers are stored scrambled, what a run start and a full
 * reset put back, how equipment, pet and level turn into abilities and rewards, and how energy,
 * fever and run time change during a run. Each test goes through the fixture's play() object and
 * the account helpers, so the logged-in player, the friends and the shipped tuning in place at
 * startRun() decide the values read back. Rewards are only filled in by computeRewards() or
 * finishRun(), so the tests call one of them before reading final values.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/game/run/RunTestSupport.h"
#include "game/course/RunPlayDataSource.h"
#include "game/course/TWLEquipmentData.h"
#include "tests/support/GameState.h"

using coursetest::loggedLines;
using runtest::RunDataTest;
using namespace VRKLibrary;

namespace {

using Calls = std::vector<std::string>;

// Fixture helpers that start runs and ship tuning entries; each test starts from the state
// RunDataTest sets up.
class PlayDataTest : public RunDataTest {
protected:
    // A run of the character with the given boosts.
    void startRunWith(int character, std::vector<int> boosts = {}) {
        // The character is set before startRun() because the run start reads the choices to build
        // its abilities.
        play()->setCharacterSeq(character);
        // All three boost slots are written on every call, so a slot left over from an earlier run
        // in the same test goes back to 0.
        for (int slot = 0; slot < 3; ++slot) {
            play()->setMagicItemSeq(slot, slot < static_cast<int>(boosts.size()) ? boosts[slot] : 0);
        }
        play()->startRun();
    }
    // Writes a tuning table that holds both energy entries, each under "Value_1", which rule 4
    // needs before it can be chosen.
    void shipEnergyRule(int unit, int drain) {
        shipTuning("{\"" + std::string(TWLMainGamePlayDataManager::kEnergyUnitKey) + "\": {\"Value_1\": " +
                   std::to_string(unit) + "}, \"" + TWLMainGamePlayDataManager::kEnergyDrainKey +
                   "\": {\"Value_1\": " + std::to_string(drain) + "}}");
    }
};

// Scrambled items never hold the plain number in their stored word, yet every getter returns the
// plain value.
TEST_F(PlayDataTest, ScrambledIntsAreNeverHeldPlainYetReadPlain) {
    play()->setValue(MGPD_SCORE, 1234);
    const VRKMutableData& score = play()->valueSlot(MGPD_SCORE);
    EXPECT_TRUE(score.isScrambled());
    EXPECT_NE(score.storedWord(), 1234);
    // Every read gives the value and moves the key, so memory changes too.
    int before = score.storedWord();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(play()->getScore(), 1234);
        EXPECT_EQ(play()->getInt(MGPD_SCORE), 1234);
        EXPECT_NE(score.storedWord(), before);
        EXPECT_NE(score.storedWord(), 1234);
        before = score.storedWord();
    }
    // Adders keep it scrambled.
    play()->addScore(6);
    EXPECT_TRUE(score.isScrambled());
    EXPECT_EQ(play()->getScore(), 1240);
    EXPECT_NE(score.storedWord(), 1240);
    // A negative value goes through the same scrambling and comes back unchanged.
    play()->setValue(MGPD_SCORE, -5);
    EXPECT_EQ(play()->getScore(), -5);

    // The plain accessors leave an item plain.
    play()->setPlayMode(2);
    EXPECT_FALSE(play()->valueSlot(MGPD_PLAY_MODE).isScrambled());
    EXPECT_EQ(play()->valueSlot(MGPD_PLAY_MODE).storedWord(), 2);
    // Every int of a reset is scrambled.
    for (EMainGamePlayData item : {MGPD_PLAYER_LEVEL, MGPD_CHARACTER_SEQ, MGPD_PET_SEQ, MGPD_MAGIC_ITEM3_SEQ,
                                   MGPD_ENERGY, MGPD_ENERGY_MAX, MGPD_FINAL_SCORE, MGPD_FINAL_COINS,
                                   MGPD_FINAL_EXP, MGPD_REVIVE_COUNT, MGPD_SHIELD_MAX}) {
        SCOPED_TRACE(item);
        EXPECT_TRUE(play()->valueSlot(item).isScrambled());
    }
}

// A course seeded for a repeatable run draws from the C library's generator:
// the play data taking its keys, whenever it is made, draws nothing from it.
TEST_F(PlayDataTest, TakingScramblingKeysLeavesASeededGeneratorAlone) {
    // Records the first two draws after seeding with 7 and then seeds again, so the last two
    // checks fail if making the play data or a scrambled value drew from std::rand in between.
    std::srand(7);
    const int first = std::rand();
    const int second = std::rand();
    std::srand(7);
    // Dropping the singleton makes play() build a fresh manager, which takes its scrambling keys
    // after the reseed.
    testsupport::forgetSingletons<TWLMainGamePlayDataManager>();
    play()->setValue(MGPD_SCORE, 10);
    VRKMutableData fresh;
    fresh.setScrambledInt(3);
    ASSERT_TRUE(fresh.isScrambled());
    EXPECT_EQ(std::rand(), first);
    EXPECT_EQ(std::rand(), second);
}

// Reading an item that was never written returns zero of the reader's type and leaves a value of
// that type behind.
TEST_F(PlayDataTest, AnItemNeverWrittenReadsZeroWithTheReadersType) {
    const auto unused = static_cast<EMainGamePlayData>(9999);
    // The lookup alone creates nothing, which is why the later check finds a value only after
    // getFloat.
    EXPECT_EQ(play()->findValue(unused), nullptr);
    EXPECT_FLOAT_EQ(play()->getFloat(unused), 0.0f);
    // getFloat has now created the item as a float.
    ASSERT_NE(play()->findValue(unused), nullptr);
    EXPECT_EQ(play()->findValue(unused)->getType(), VRKMutableData::kFloat);
    const auto other = static_cast<EMainGamePlayData>(9998);
    // A text reader on another unused item creates it as text, showing that the first reader picks
    // the type.
    EXPECT_EQ(play()->getText(other), "");
    EXPECT_EQ(play()->findValue(other)->getType(), VRKMutableData::kText);
}

// startRun() resets the run's counters and reads level, rank and best score from the player, while
// the equipment choices outlast it; resetValues() goes further and restores the base choices.
TEST_F(PlayDataTest, RunResetsTakeThePlayerAndKeepTheChoices) {
    // Without a player.
    play()->startRun();
    EXPECT_EQ(play()->getPlayerLevel(), 1);
    EXPECT_EQ(play()->getRankBefore(), 1);
    EXPECT_EQ(play()->getRankAfter(), 1);
    EXPECT_EQ(play()->getBestScoreBefore(), 0);

    // Two friends ahead: the third place.
    accounttest::addFriend("Ann", 2000);
    accounttest::addFriend("Bob", 1000);
    accounttest::addFriend("Cid", 100);
    const TWLSocialUser* player = accounttest::placePlayer(
        VRKSocialLoginData::kLoginTypeFacebook, "7",
        {{"lv", "4"}, {"currentScore", "900"}, {"lastUsedCharacterSeq", "3"}, {"lastUsedPetSeq", "102"},
         {"lastUsedMagicItemSeq1", "201"}, {"lastUsedMagicItemSeq2", "0"}, {"lastUsedMagicItemSeq3", "203"}});
    // Copies the player's last used character, pet and boosts into the choices; the slot holding
    // "0" stays empty.
    play()->setEquipmentFromUser(*player);
    play()->setEndRule(TWLMainGamePlayDataManager::kEndRuleEnergy);
    play()->addScore(50);
    play()->addCoins(5);
    play()->collectBonusLetter(1);
    play()->addBonusCombo(2);
    play()->setShieldCount(1);
    play()->addRunTime(3.0f, true);
    play()->setBool(MGPD_FEVER_MODE, true);
    // Everything set just before this call checks that the run start clears it again.
    play()->startRun();
    EXPECT_EQ(play()->getPlayerLevel(), 4);
    EXPECT_EQ(play()->getRankBefore(), 3);
    EXPECT_EQ(play()->getRankAfter(), 3);
    EXPECT_EQ(play()->getBestScoreBefore(), 900);
    EXPECT_EQ(play()->getScore(), 0);
    EXPECT_EQ(play()->getCoins(), 0);
    EXPECT_EQ(play()->getBonusComboCount(), 0);
    EXPECT_FALSE(play()->hasBonusLetter(1));
    EXPECT_EQ(play()->getShieldCount(), 0);
    // With no energy rule tuning, the run starts with a shield maximum of 2 and one unit of energy
    // out of one.
    EXPECT_EQ(play()->getShieldMax(), 2);
    EXPECT_EQ(play()->getEnergy(), 1);
    EXPECT_EQ(play()->getMaxEnergy(), 1);
    EXPECT_FLOAT_EQ(play()->getRunTime(), 0.0f);
    EXPECT_FALSE(play()->isFeverMode());
    // The choices stay for the next run.
    EXPECT_EQ(play()->getCharacterSeq(), 3);
    // The relief character equals the main one here, since the player's data gave only the main
    // character.
    EXPECT_EQ(play()->getReliefCharacterSeq(), 3);
    EXPECT_EQ(play()->getPetSeq(), 102);
    EXPECT_EQ(play()->getMagicItemSeq(0), 201);
    EXPECT_EQ(play()->getMagicItemSeq(1), 0);
    EXPECT_EQ(play()->getMagicItemSeq(2), 203);
    // Slot indexes outside 0 to 2 read 0 rather than failing.
    EXPECT_EQ(play()->getMagicItemSeq(3), 0);
    EXPECT_EQ(play()->getMagicItemSeq(-1), 0);
    // Rule 3 stays because it was set through setEndRule before the run and survives startRun().
    EXPECT_EQ(play()->getEndRule(), 3);

    // A full reset puts the base choices back.
    play()->setPlayMode(1);
    // After a full reset the defaults are character 1, relief 2, pet 101, empty boosts, play mode
    // 0, end rule 1 and an empty life key.
    play()->resetValues();
    EXPECT_EQ(play()->getCharacterSeq(), 1);
    EXPECT_EQ(play()->getReliefCharacterSeq(), 2);
    EXPECT_EQ(play()->getPetSeq(), 101);
    EXPECT_EQ(play()->getMagicItemSeq(0), 0);
    EXPECT_EQ(play()->getMagicItemSeq(2), 0);
    EXPECT_EQ(play()->getPlayMode(), 0);
    EXPECT_EQ(play()->getEndRule(), 1);
    EXPECT_EQ(play()->getLifeKey(), "");
}

// Character 3 with boost 201 and pet 101 gives the abilities checked here; an ability no item
// grants reads 0.
TEST_F(PlayDataTest, TheRunsAbilitiesComeFromItsEquipment) {
    play()->setPetSeq(101);
    startRunWith(3, {201});
    EXPECT_EQ(play()->getAbilityValue(1006, 0), 500);
    EXPECT_EQ(play()->getAbilityValue(1007, 0), 3);
    EXPECT_EQ(play()->getAbilityValue(1004, 0), 0);
    // The pet's skill, its first sub-key and its chance raised by half.
    EXPECT_EQ(play()->getPetSkillAbility(), 1015);
    EXPECT_EQ(play()->getPetSkillSubKey(), 503);
    // The chance of 60 is the pet's own chance raised by half, as the comment above says.
    EXPECT_EQ(play()->getPetSkillChance(), 60);
    EXPECT_EQ(play()->getTripleJump(), 0);
    EXPECT_EQ(play()->getCurrentCharacterSeq(), 3);
    ASSERT_NE(play()->getCurrentCharacterData(), nullptr);
    EXPECT_EQ(play()->getCurrentCharacterData()->resourceKey, "r3");

    play()->setPetSeq(102);
    startRunWith(1);
    EXPECT_EQ(play()->getPetSkillAbility(), 1014);
    EXPECT_EQ(play()->getPetSkillSubKey(), 0);
    EXPECT_EQ(play()->getPetSkillChance(), 300);
    // Pet 102's skill 1014 has no sub-key, and its ability 1020 reads back as a float.
    EXPECT_FLOAT_EQ(play()->getPetAbility1020(), 1500.0f);
    // Character 1 has none of character 3's ability 1006.
    EXPECT_EQ(play()->getAbilityValue(1006, 0), 0);

    // Without a pet skill there is no chance; a missing record adds nothing.
    play()->setPetSeq(999);
    startRunWith(5);
    EXPECT_EQ(play()->getPetSkillAbility(), 0);
    EXPECT_EQ(play()->getPetSkillChance(), 0);
    EXPECT_FLOAT_EQ(play()->getPetAbility1020(), 0.0f);
}

// useRevive() switches the current character to the relief one while the main character's data
// stays reachable; the abilities are then rebuilt from both.
TEST_F(PlayDataTest, ARevivedRunPlaysTheReliefCharacterKeepingTheMainOnesBonuses) {
    play()->setReliefCharacterSeq(2);
    startRunWith(6);
    EXPECT_EQ(play()->getAbilityValue(1005, 0), 2000);
    EXPECT_EQ(play()->getAbilityValue(1004, 0), 800);
    // Character 6 has no revive ability, yet useRevive() still switches to the relief character.
    EXPECT_FALSE(play()->canRevive());
    play()->useRevive();
    EXPECT_EQ(play()->getReviveCount(), 1);
    EXPECT_EQ(play()->getCurrentCharacterSeq(), 2);
    EXPECT_EQ(play()->getMainCharacterData()->resourceKey, "r6");
    EXPECT_EQ(play()->getCurrentCharacterData()->resourceKey, "r2");
    // 1500 and 800 per mille multiply; the main character's experience bonus stays.
    EXPECT_EQ(play()->getAbilityValue(1004, 0), 1200);
    EXPECT_EQ(play()->getAbilityValue(1005, 0), 2000);
    EXPECT_EQ(play()->getTripleJump(), 1);
    // A relief character of 0 means the main one plays on.
    play()->setReliefCharacterSeq(0);
    // Rebuilding with a relief character of 0 puts the main character back with its own value of
    // 800.
    play()->applyEquipmentAbilities();
    EXPECT_EQ(play()->getCurrentCharacterSeq(), 6);
    EXPECT_EQ(play()->getAbilityValue(1004, 0), 800);
}

// Each case starts a run with a character that grants no revive, the plain revive, or both
// revives; after one useRevive() both are off and ability 1033 is present.
TEST_F(PlayDataTest, OneRevivePerRun) {
    struct Case {
        int character;
        bool canRevive;
        bool afterDeath;
    };
    // Character 5 is also the relief character, so in the last case the revived run plays
    // character 5 again and still cannot revive.
    for (const Case& c : {Case{1, false, false}, Case{7, true, false}, Case{5, true, true}}) {
        SCOPED_TRACE(c.character);
        // The relief character brings both revive abilities too.
        play()->setReliefCharacterSeq(5);
        startRunWith(c.character);
        EXPECT_EQ(play()->canRevive(), c.canRevive);
        EXPECT_EQ(play()->canReviveAfterDeath(), c.afterDeath);
        play()->useRevive();
        EXPECT_TRUE(play()->getAbilities().hasAbility(1033));
        EXPECT_FALSE(play()->canRevive());
        EXPECT_FALSE(play()->canReviveAfterDeath());
    }
    // Boost 203 makes touchAbilityCounter() true, and each increment counts one rescue.
    startRunWith(1, {203});
    EXPECT_TRUE(play()->touchAbilityCounter());
    play()->incrementAbilityCounter();
    play()->incrementAbilityCounter();
    EXPECT_EQ(play()->getRescueCount(), 2);
    startRunWith(1);
    // A run without that boost has no counter, and startRunWith resets the rescue count to 0.
    EXPECT_FALSE(play()->touchAbilityCounter());
    EXPECT_EQ(play()->getRescueCount(), 0);
}

// Final score, coins and experience from the player level and the character's per mille bonuses,
// after computeRewards().
TEST_F(PlayDataTest, RewardsFollowTheLevelAndTheEquipment) {
    struct Case {
        const char* name;
        int level;
        int character;
        int score;
        int coins;
        float runTime;
        int finalScore;
        int finalCoins;
        int runExp;
        int finalExp;
    };
    // The cases are consistent with run experience of 60 plus the run's whole seconds (0 s and 0.5
    // s give 60, 12.7 s gives 72), with character 6 doubling only the final experience.
    const Case cases[] = {
        {"no bonus", 1, 1, 1000, 30, 0.0f, 1000, 30, 60, 60},
        {"ability 1006 = 500", 1, 3, 1000, 0, 0.0f, 1500, 0, 60, 60},
        {"ability 1006 = 5000 is capped at three times", 1, 4, 1000, 0, 0.0f, 3000, 0, 60, 60},
        {"level bonus 200", 3, 1, 1000, 0, 0.0f, 1200, 0, 60, 60},
        {"both bonuses multiply", 3, 3, 1000, 0, 0.0f, 1800, 0, 60, 60},
        {"capped with the level too", 5, 4, 777, 0, 0.0f, 2331, 0, 60, 60},
        {"coins below 1000 per mille are not lowered; experience doubles", 1, 6, 10, 50, 12.7f, 10, 50, 72, 144},
        {"the relief character's coin bonus", 1, 2, 0, 21, 0.5f, 0, 31, 60, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case logs in a fresh offline player with the case's level, since the level bonus is
        // read at the run start.
        accounttest::social()->clearUsers();
        accounttest::placePlayer(VRKSocialLoginData::kLoginTypeOffline, "", {{"lv", std::to_string(c.level)}});
        startRunWith(c.character);
        play()->addScore(c.score);
        play()->addCoins(c.coins);
        play()->addRunTime(c.runTime, true);
        play()->computeRewards();
        EXPECT_EQ(play()->getFinalScore(), c.finalScore);
        EXPECT_EQ(play()->getFinalCoins(), c.finalCoins);
        EXPECT_EQ(play()->getRunExp(), c.runExp);
        EXPECT_EQ(play()->getFinalExp(), c.finalExp);
    }
}

// Bonus combos collected between two jelly adds raise the later add.
TEST_F(PlayDataTest, JellyScoresGrowWithTheBonusCombos) {
    startRunWith(1);
    play()->addJellyScore(10);
    play()->addBonusCombo(2);
    play()->addJellyScore(10);
    EXPECT_EQ(play()->getBonusComboCount(), 2);
    // The total of 40 is more than the two plain adds of 10, so the two combos raised the second
    // add.
    EXPECT_EQ(play()->getScore(), 40);
}

// The five letters spell "bonus"; their collected state is a bit mask, one bit per index.
TEST_F(PlayDataTest, BonusLetters) {
    startRunWith(1);
    EXPECT_EQ(play()->getBonusLetterCount(), 5);
    std::string word;
    for (int i = 0; i < play()->getBonusLetterCount(); ++i) {
        word += play()->getBonusLetter(i);
    }
    EXPECT_EQ(word, "bonus");
    // An index past the last letter gives an empty string.
    EXPECT_EQ(play()->getBonusLetter(5), "");
    EXPECT_TRUE(play()->collectBonusLetter(2));
    EXPECT_FALSE(play()->collectBonusLetter(2));
    // Collecting index 2 sets only bit 2, giving the mask 4; collecting it again returns false.
    EXPECT_EQ(play()->getBits(MGPD_BONUS_LETTERS), 4);
    // Index 5 has no letter, so it is refused.
    EXPECT_FALSE(play()->collectBonusLetter(5));
    EXPECT_FALSE(play()->hasAllBonusLetters());
    for (int i : {0, 1, 3, 4}) {
        EXPECT_TRUE(play()->collectBonusLetter(i));
    }
    EXPECT_TRUE(play()->hasAllBonusLetters());
    play()->clearBonusLetters();
    EXPECT_FALSE(play()->hasBonusLetter(0));
    EXPECT_FALSE(play()->hasAllBonusLetters());
}

// addEnergy keeps energy between 0 and the maximum unless over-max is allowed, and never raises
// energy that is already at or above the maximum.
TEST_F(PlayDataTest, EnergyStaysBetweenZeroAndItsMaximum) {
    struct Case {
        const char* name;
        int energy;
        int amount;
        bool allowOverMax;
        int expected;
    };
    const Case cases[] = {
        {"a gain within the maximum", 1, 1, false, 2},
        {"a gain past the maximum fills up", 2, 5, false, 3},
        {"a gain past the maximum when allowed", 2, 5, true, 7},
        {"a loss never goes below 0", 1, -5, false, 0},
        {"at the maximum a gain changes nothing", 3, 1, false, 3},
        {"above the maximum a gain changes nothing", 5, 1, false, 5},
        {"above the maximum a loss still counts", 5, -1, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startRunWith(1);
        // A run starts with one unit out of one, so adding 2 gives a maximum of 3 without filling.
        play()->addMaxEnergy(2, false);
        ASSERT_EQ(play()->getMaxEnergy(), 3);
        // Reaches the case's starting energy with over-max allowed, so starts above 3 are
        // possible.
        play()->addEnergy(c.energy - 1, true);
        ASSERT_EQ(play()->getEnergy(), c.energy);
        play()->addEnergy(c.amount, c.allowOverMax);
        EXPECT_EQ(play()->getEnergy(), c.expected);
    }
    startRunWith(1);
    play()->addMaxEnergy(4, true);
    EXPECT_EQ(play()->getMaxEnergy(), 5);
    EXPECT_EQ(play()->getEnergy(), 5);
    // setEnergy clamps to 0 and the maximum: 9 becomes 5 and -2 becomes 0.
    play()->setEnergy(9);
    EXPECT_EQ(play()->getEnergy(), 5);
    play()->setEnergy(-2);
    EXPECT_EQ(play()->getEnergy(), 0);
    // The maximum never goes below 0, and nothing lies above it.
    play()->addMaxEnergy(-20, false);
    EXPECT_EQ(play()->getMaxEnergy(), 0);
    play()->setEnergy(3);
    EXPECT_EQ(play()->getEnergy(), 0);
}

// Choosing rule 4 needs both energy entries in the tuning; without them a line naming the energy
// unit key is logged and rule 3 stays.
TEST_F(PlayDataTest, TheEnergyDrainRuleNeedsItsTuning) {
    startRunWith(1);
    // loggedLines collects the log output of the call, so exactly one line must be written.
    std::vector<std::string> lines = loggedLines([&] { play()->setEndRule(4); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(TWLMainGamePlayDataManager::kEnergyUnitKey), std::string::npos) << lines[0];
    // Without the entries the crash damage stays 1 and an update never drains.
    EXPECT_EQ(play()->getEndRule(), 3);
    EXPECT_EQ(play()->getCrashDamage(), 1);
    EXPECT_FALSE(play()->updateEnergyDrain(5.0f, true));
    EXPECT_EQ(play()->getEnergy(), 1);

    // With the unit and the drain in the table the rule plays.
    shipEnergyRule(2, 1);
    play()->setEndRule(4);
    EXPECT_EQ(play()->getEndRule(), 4);
    startRunWith(1);
    EXPECT_EQ(play()->getEnergyUnit(), 2);
    EXPECT_EQ(play()->getEnergyDrain(), 1);
    EXPECT_EQ(play()->getCrashDamage(), 2);
    play()->addMaxEnergy(2, true);
    // Two updates of 0.6 s pass one drain interval of one second, so energy 3 drops to 2; the
    // result stays false because energy is not 0.
    EXPECT_FALSE(play()->updateEnergyDrain(0.6f, true));
    EXPECT_FALSE(play()->updateEnergyDrain(0.6f, true));
    EXPECT_EQ(play()->getEnergy(), 2);
    // Not during a fever, nor while the debug switch makes the runner immortal.
    EXPECT_FALSE(play()->updateEnergyDrain(5.0f, false));
    VRKDebugConfig::getInstance()->immortal = true;
    EXPECT_FALSE(play()->updateEnergyDrain(5.0f, true));
    VRKDebugConfig::getInstance()->immortal = false;
    EXPECT_EQ(play()->getEnergy(), 2);
    // From 2, one second drains to 1 and the next to 0; only the update that reaches 0 returns
    // true, and one at 0 returns false.
    EXPECT_FALSE(play()->updateEnergyDrain(1.0f, true));
    EXPECT_TRUE(play()->updateEnergyDrain(1.0f, true));
    EXPECT_EQ(play()->getEnergy(), 0);
    EXPECT_FALSE(play()->updateEnergyDrain(1.0f, true));

    // A table that loses the entries puts rule 3 back at the next run start.
    shipTuning("{}");
    startRunWith(1);
    EXPECT_EQ(play()->getEndRule(), 3);
}

// Boost 202 halves the drain interval and raises the crash damage, while boost 203 slows the drain
// at low energy; the unit here is 4 and the drain 1.
TEST_F(PlayDataTest, AbilitiesShapeTheEnergyDrain) {
    shipEnergyRule(4, 1);
    play()->setEndRule(4);
    // Twice a second; a crash costs 4 x 1.5.
    startRunWith(1, {202});
    EXPECT_EQ(play()->getCrashDamage(), 6);
    play()->addMaxEnergy(9, true);
    // After 0.4 s and 0.1 s, half a second has passed, so one drain takes energy 10 down to 9.
    EXPECT_FALSE(play()->updateEnergyDrain(0.4f, true));
    EXPECT_FALSE(play()->updateEnergyDrain(0.1f, true));
    EXPECT_EQ(play()->getEnergy(), 9);

    // At low energy 1037 = 500 slows the drain: at half the maximum the
    // interval is 1 / (1 - 500 x 0.5 / 1000) = 4/3 s.
    startRunWith(1, {203});
    play()->addMaxEnergy(1, true);
    ASSERT_EQ(play()->getMaxEnergy(), 2);
    play()->setEnergy(1);
    EXPECT_FALSE(play()->updateEnergyDrain(1.3f, true));
    // After 1.3 s the 4/3 s interval has not passed; 0.05 s more passes it, energy reaches 0 and
    // the update returns true.
    EXPECT_TRUE(play()->updateEnergyDrain(0.05f, true));
    // A maximum of 0 gives no ratio to slow by.
    startRunWith(1, {203});
    // Lowering the maximum leaves the energy of 1 in place, so energy sits above a maximum of 0.
    play()->addMaxEnergy(-1, false);
    ASSERT_EQ(play()->getMaxEnergy(), 0);
    ASSERT_EQ(play()->getEnergy(), 1);
    // With no ratio the interval stays one second, and that drain empties the energy.
    EXPECT_TRUE(play()->updateEnergyDrain(1.0f, true));
}

// Run time is counted only while input is unlocked; during a fever it counts toward fever time,
// not normal time.
TEST_F(PlayDataTest, RunTimeAndFever) {
    TWLFeverPlatformGroupSetManager::getInstance()->selectSet(2);
    startRunWith(1, {201});
    // While input is locked, addRunTime adds nothing.
    play()->setInputLocked(true);
    play()->addRunTime(1.0f, true);
    EXPECT_FLOAT_EQ(play()->getRunTime(), 0.0f);
    play()->setInputLocked(false);
    play()->addRunTime(1.5f, true);
    EXPECT_FLOAT_EQ(play()->getRunTime(), 1.5f);
    EXPECT_FLOAT_EQ(play()->getNormalTime(), 1.5f);

    play()->beginFever();
    EXPECT_TRUE(play()->isFeverMode());
    // Nine seconds of the set, three of ability 1007 and 500 ms of ability 1099.
    EXPECT_FLOAT_EQ(play()->getFeverDuration(), 12.5f);
    EXPECT_FLOAT_EQ(play()->getFeverElapsed(), 0.0f);
    // The false argument counts the time as fever time: fever elapsed and total run time grow,
    // normal time stays 1.5 s.
    play()->addRunTime(2.0f, false);
    EXPECT_FLOAT_EQ(play()->getFeverElapsed(), 2.0f);
    EXPECT_FLOAT_EQ(play()->getNormalTime(), 1.5f);
    EXPECT_FLOAT_EQ(play()->getRunTime(), 3.5f);
    // A crash in a fever adds 3 s to the elapsed fever time, 2 s to 5 s; outside a fever it
    // changes nothing.
    play()->applyFeverCrashPenalty();
    EXPECT_FLOAT_EQ(play()->getFeverElapsed(), 5.0f);
    play()->endFever();
    EXPECT_FALSE(play()->isFeverMode());
    play()->applyFeverCrashPenalty();
    EXPECT_FLOAT_EQ(play()->getFeverElapsed(), 5.0f);
}

// finishRun() writes score, coins, experience, level and gems onto the logged-in player and
// records the rank before and after.
TEST_F(PlayDataTest, TheResultGoesOntoThePlayer) {
    // Three friends ahead; a score of 1000 passes two of them.
    accounttest::addFriend("Ann", 3000);
    accounttest::addFriend("Bob", 900);
    accounttest::addFriend("Cid", 800);
    TWLSocialUser* player = accounttest::placePlayer(
        VRKSocialLoginData::kLoginTypeFacebook, "7",
        {{"lv", "1"}, {"exp", "50"}, {"currentScore", "500"}, {"coin", "5"}, {"gem", "3"}});
    ASSERT_EQ(accounttest::social()->getMyRank(), 3);
    play()->setPlayMode(1);
    startRunWith(1);
    play()->addScore(1000);
    play()->addCoins(40);
    play()->finishRun();
    // 50 + 60 experience reaches level 2 (100) but not 3 (300).
    EXPECT_EQ(player->getCurrentScore(), 1000);
    EXPECT_EQ(accounttest::social()->getMyRank(), 1);
    // 5 coins held, 40 from the run and 10 for reaching level 2.
    EXPECT_EQ(player->getCoins(), 5 + 40 + 10);
    EXPECT_EQ(player->getExp(), 110);
    EXPECT_EQ(player->getLevel(), 2);
    EXPECT_EQ(player->getGems(), 3 + 1);
    EXPECT_EQ(play()->getRankBefore(), 4);
    EXPECT_EQ(play()->getRankAfter(), 2);
    EXPECT_EQ(play()->getLevelUpGems(), 1);
    EXPECT_EQ(play()->getLevelUpCoins(), 10);

    // Several levels at once, never past the table's highest; a lower score
    // leaves the best one.
    player->addExp(100000 - player->getExp());
    startRunWith(1);
    play()->addScore(10);
    play()->finishRun();
    EXPECT_EQ(player->getCurrentScore(), 1000);
    EXPECT_EQ(accounttest::social()->getMyRank(), 1);
    // 55 held plus 90 coins for the levels gained, with no coins from a run that collected none.
    EXPECT_EQ(player->getCoins(), 55 + 90);
    EXPECT_EQ(player->getExp(), 100060);
    EXPECT_EQ(player->getLevel(), 5);
    EXPECT_EQ(player->getGems(), 4 + 2);
    EXPECT_EQ(play()->getLevelUpGems(), 2);
    EXPECT_EQ(play()->getLevelUpCoins(), 90);
}

// An offline run updates only the best score and the rank; a guest's online run also gains
// experience, and made-up friends are replaced only when the guest passes the next target; with
// nobody logged in nothing changes.
TEST_F(PlayDataTest, OfflineGuestAndMissingPlayers) {
    // A guest's ranking against a made-up friend, who is the next target.
    ship(TWLDummyFriendsManager::kCharDataFileName,
         R"({"1": {"FriendName": "Dee", "ResourceKeyString": "dummy_d", "MaxHideScore": "-1"}})");
    ship(TWLDummyFriendsManager::kLevelScoreFileName,
         R"({"1": {"FriendId": "1", "Level": "2", "Score": "150", "Char": "1", "Pet": "101"}})");
    TWLSocialUser* guest = accounttest::placePlayer(VRKSocialLoginData::kLoginTypeGuest, "g1",
                                                {{"memberSeq", "654"}, {"currentScore", "100"}, {"lv", "1"}});
    accounttest::addFriend("Ann", 300);
    // Adds the made-up friend from the two shipped files to the ranking alongside the guest and
    // Ann.
    accounttest::social()->addDummyFriends();
    TWLDummyFriendsManager* dummies = TWLDummyFriendsManager::getInstance();
    ASSERT_EQ(accounttest::social()->getMyRank(), 2);
    ASSERT_EQ(dummies->getCounter(), 0);

    // Offline: the best score and the rank only.
    play()->setPlayMode(TWLMainGamePlayDataManager::kPlayModeOffline);
    startRunWith(1);
    play()->addScore(120);
    play()->finishRun();
    EXPECT_EQ(guest->getCurrentScore(), 120);
    EXPECT_EQ(play()->getRankAfter(), 3);
    EXPECT_EQ(guest->getCoins(), 0);
    EXPECT_EQ(guest->getExp(), 0);
    EXPECT_EQ(guest->getLevel(), 1);
    EXPECT_EQ(play()->getLevelUpCoins(), 0);

    // Same place: the made-up friends stay.
    play()->setPlayMode(TWLMainGamePlayDataManager::kPlayModeOnline);
    startRunWith(1);
    play()->addScore(130);
    play()->finishRun();
    // 130 does not change the place, so the counter of made-up friends stays 0 and only 60
    // experience is added.
    EXPECT_EQ(play()->getRankAfter(), play()->getRankBefore());
    EXPECT_EQ(dummies->getCounter(), 0);
    EXPECT_EQ(guest->getCoins(), 0);
    EXPECT_EQ(guest->getExp(), 60);

    // A guest who climbed past the target: the made-up friends follow.
    startRunWith(1);
    play()->addScore(200);
    play()->finishRun();
    EXPECT_EQ(play()->getRankBefore(), 3);
    EXPECT_EQ(play()->getRankAfter(), 2);
    // Passing the target moves the counter to 1, which is also written to the user defaults under
    // the counter's key.
    EXPECT_EQ(dummies->getCounter(), 1);
    EXPECT_EQ(engine::GEUserDefault::sharedUserDefault()->getIntegerForKey(TWLDummyFriendsManager::counterKey().c_str()),
              1);
    // 120 experience reaches level 2 with its reward.
    EXPECT_EQ(guest->getExp(), 120);
    EXPECT_EQ(guest->getLevel(), 2);
    EXPECT_EQ(guest->getCoins(), 10);

    // Nobody logged in: nothing changes, not even a friend.
    accounttest::social()->clearUsers();
    accounttest::addFriend("Ann", 300);
    startRunWith(1);
    play()->addScore(5000);
    play()->finishRun();
    ASSERT_EQ(accounttest::social()->getUserList()->count(), 1);
    EXPECT_EQ(accounttest::social()->getUserAt(0)->getCurrentScore(), 300);
    EXPECT_EQ(accounttest::social()->getUserAt(0)->getCoins(), 0);
    // The run still works out its own result when there is no player to write it onto.
    EXPECT_EQ(play()->getFinalScore(), 5000);
}

// The course sees the run only through the RunPlayDataSource interface, which must give the same
// level, abilities and fever state as the manager.
TEST_F(PlayDataTest, TheCourseReadsTheRunThroughItsSource) {
    accounttest::placePlayer(VRKSocialLoginData::kLoginTypeOffline, "", {{"lv", "3"}});
    startRunWith(3);
    RunPlayDataSource* source = play();
    EXPECT_EQ(source->getPlayerLevel(), 3);
    EXPECT_FALSE(source->isFeverMode());
    EXPECT_EQ(source->getAbilityValue(1006, 0), 500);
    EXPECT_EQ(source->getAbilityValue(1004, 0), 0);
    play()->beginFever();
    EXPECT_TRUE(source->isFeverMode());
}

// Uses the equipment and level data under the resource root instead of the test tables, so each
// case checks one shipped bonus against the effect it names.
TEST_F(PlayDataTest, TheShippedBonusesDoWhatTheirDescriptionsSay) {
    engine::PlatformDirectories::setResourceRoot(GE_RESOURCE_ROOT);
    TWLEquipmentManager::getInstance()->loadData(1);
    TWLLevelContentsDataManager::getInstance()->loadData(true);
    struct Case {
        int character;
        int pet;
        int boost;
        int finalScore;
        int finalCoins;
        int finalExp;
    };
    // 1000 points, 100 coins and a run of 0 s (60 experience) at level 1.
    const Case cases[] = {
        {1, 0, 0, 1000, 100, 60},
        {2, 0, 0, 1100, 100, 60},  // Sprout: score +10%
        {3, 0, 0, 1000, 120, 60},  // Pebble: coins +20%
        {7, 0, 0, 1050, 100, 60},  // Magnus: score +5%
        {1, 107, 0, 1000, 110, 60},  // Penny: coins +10%
        {1, 108, 0, 1100, 100, 60},  // Star: score +10%
        {1, 112, 0, 1000, 100, 72},  // Sage: experience +20%
        {1, 0, 204, 1200, 100, 60},  // Score Up: +20%
        {1, 0, 205, 1000, 130, 60},  // Coin Up: +30%
        {1, 0, 208, 1000, 100, 90},  // Wisdom: experience +50%
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.character) + " " + std::to_string(c.pet) + " " + std::to_string(c.boost));
        // Every character tried must exist in the loaded data, or the case stops here.
        ASSERT_NE(TWLEquipmentManager::getInstance()->find(c.character), nullptr);
        play()->setPetSeq(c.pet);
        startRunWith(c.character, {c.boost});
        play()->addScore(1000);
        play()->addCoins(100);
        play()->computeRewards();
        EXPECT_EQ(play()->getFinalScore(), c.finalScore);
        EXPECT_EQ(play()->getFinalCoins(), c.finalCoins);
        EXPECT_EQ(play()->getFinalExp(), c.finalExp);
    }
}

}  // namespace
