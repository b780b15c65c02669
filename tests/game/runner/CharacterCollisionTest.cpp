/*
 * Tests single obstacle hits, calling the runner's hitObstacle the way the course calls it. A
 * table test builds a fresh runner for each combination of protections and compares the returned
 * code, the one sound played, shields, energy, immortality and crashing. Other tests cover the
 * crash state after a hit, a hit in fever, and spikes met on a course while giant or immortal. The
 * fixture builds no course until spike or makeCourse is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/runner/RunnerTestSupport.h"
#include "game/course/TWLPlatform.h"
#include "game/runner/CharacterBuffGiganticGinger.h"
#include "game/runner/CharacterBuffInvincibleBoost.h"
#include "game/runner/CharacterBuffShield.h"
#include "game/runner/CharacterStateSlide.h"
#include "game/runner/CharacterStateCrash.h"

using namespace VRKLibrary;

namespace {

// What one obstacle hit does, asked of the runner directly as the course asks it.
class CharacterCollisionTest : public runnertest::RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        makeRunner();
        step();
        // Sounds from building and the first step are cleared so soundPlayed sees only those of
        // the hit.
        sound.calls.clear();
    }

    // A spike of the course, as an obstacle that asks.
    TWLPlatform* spike() {
        // The first call builds a course with one small spike at 600; later calls find that same
        // spike, and null comes back when the course has none.
        if (!course) {
            makeCourse();
            course->createPlatform(TWLPlatform::kKindSmallSpike, 600.0f, 0.0f);
        }
        for (VRKObject* object : course->objects) {
            auto* platform = static_cast<TWLPlatform*>(object);
            if (platform->kind == TWLPlatform::kKindSmallSpike) {
                return platform;
            }
        }
        return nullptr;
    }

    // The single sound the hit played ("" for none).
    std::string soundPlayed() {
        // Each call empties the sound log, so a later call sees only newer sounds; more than one
        // hit sound fails the test but still returns the first found, in the order of the three
        // keys.
        std::vector<std::string> sounds;
        for (const char* key : {"SoundEff_CrashWithBody", "SoundEff_CrashWithPower", "SoundEff_CrashWithShield"}) {
            for (int i = played(key); i > 0; --i) {
                sounds.emplace_back(key);
            }
        }
        sound.calls.clear();
        if (sounds.size() > 1) {
            ADD_FAILURE() << sounds.size() << " sounds for one hit";
        }
        return sounds.empty() ? std::string() : sounds.front();
    }
};

TEST_F(CharacterCollisionTest, TheProtectionsDecideInTheirOrder) {
    // shields becomes one shield buff with that many stacks, shrugOff is the shrug-off ability
    // value, and energy sets both the maximum and the current energy.
    struct Case {
        const char* what;
        bool debugImmortal;
        bool boosting;
        bool giant;
        bool forced;
        int shields;
        int endRule;
        int shrugOff;
        int energy;
        // Outcome.
        int code;
        const char* sound;
        int shieldsAfter;
        int energyAfter;
        bool immortalAfter;
        bool crashed;
    };
    // Rows go from the strongest protection down: the debug switch wins with every other flag on;
    // boost comes before giant; the "shield" row has shrugOff 1000 yet spends a shield, so shields
    // come first; forcing skips giant and shield but not the shrug-off; with none of these, energy
    // 2 leaves 1 and immortality, and energy 1 leaves 0 and a crash.
    const Case cases[] = {
        {"debug switch", true, true, true, true, 1, 1, 1000, 1, 2, "SoundEff_CrashWithBody", 1, 1, false, false},
        {"boost", false, true, true, false, 1, 1, 0, 1, 2, "SoundEff_CrashWithPower", 1, 1, false, false},
        {"giant", false, false, true, false, 1, 1, 0, 1, 3, "SoundEff_CrashWithPower", 1, 1, false, false},
        {"shield", false, false, false, false, 2, 1, 1000, 1, 0, "SoundEff_CrashWithShield", 1, 1, true, false},
        {"giant, forced: the shield is skipped too", false, false, true, true, 1, 1, 0, 1, 2, "SoundEff_CrashWithBody", 1, 0,
         false, true},
        {"shield under the drain rule", false, false, false, false, 1, 4, 0, 5, 2, "SoundEff_CrashWithShield", 1, 4, true,
         false},
        {"shrugged off", false, false, false, false, 0, 1, 1000, 1, 3, "SoundEff_CrashWithPower", 0, 1, false, false},
        {"forced, shrugged off", false, false, false, true, 1, 1, 1000, 1, 3, "SoundEff_CrashWithPower", 1, 1, false,
         false},
        {"energy left", false, false, false, false, 0, 1, 0, 2, 2, "SoundEff_CrashWithShield", 0, 1, true, false},
        {"energy gone", false, false, false, false, 0, 1, 0, 1, 2, "SoundEff_CrashWithBody", 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a new run and a new runner, so shields, energy and state of the row before
        // do not carry over.
        dropRunner();
        play->startRun();
        play->setInt(MGPD_END_RULE, c.endRule);
        // A costly hit under the drain rule takes one energy unit.
        play->setInt(MGPD_ENERGY_UNIT, 1);
        setAbility(TWLCharacter::kAbilityShrugOff, c.shrugOff);
        makeRunner();
        // Removes the runner's starting buffs so the row's shields are the only ones.
        runner->clearBuffs();
        if (c.shields > 0) {
            runner->buffManager->addBuff(std::make_unique<CharacterBuffShield>(c.shields));
        }
        // One step lets the added shield take effect before it is counted.
        step();
        ASSERT_EQ(shieldStacks(), c.shields);
        // Sets the maximum to exactly c.energy before the energy itself; with a maximum of 1 and a
        // row energy of 5 it adds 4.
        play->addMaxEnergy(c.energy - play->getMaxEnergy(), false);
        play->setEnergy(c.energy);
        ASSERT_EQ(play->getEnergy(), c.energy);
        // Each row expects a costly hit to take exactly one energy, which rests on a crash damage
        // of 1.
        ASSERT_EQ(play->getCrashDamage(), 1);
        VRKDebugConfig::getInstance()->immortal = c.debugImmortal;
        // Set directly, not through buffs, so no buff ending adds immortality and changes the
        // outcome.
        runner->boosting = c.boosting;
        runner->giant = c.giant;
        sound.calls.clear();

        EXPECT_EQ(runner->hitObstacle(nullptr, c.forced), c.code);
        EXPECT_EQ(soundPlayed(), c.sound);
        EXPECT_EQ(shieldStacks(), c.shieldsAfter);
        EXPECT_EQ(play->getEnergy(), c.energyAfter);
        EXPECT_EQ(runner->immortal, c.immortalAfter);
        EXPECT_EQ(runner->isCrashing(), c.crashed);
        // The debug switch is a singleton setting that outlives the runner, so it is turned off
        // after every row, like the flags.
        VRKDebugConfig::getInstance()->immortal = false;
        runner->boosting = false;
        runner->giant = false;
    }
}

TEST_F(CharacterCollisionTest, ACrashDropsWaitingStatesAndAsksForTheTipOfThePlatform) {
    // With its buffs cleared, the sliding runner has no shield to spend and is knocked down.
    runner->clearBuffs();
    runner->changeState(CharacterStateSlide::sharedInstance());
    TWLPlatform* obstacle = spike();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(runner->hitObstacle(obstacle, false), TWLCourseRunner::kReactionKnocked);
    // States queued before the hit are dropped, leaving the crash as the only one.
    EXPECT_EQ(runner->getQueuedStateCount(), 1u);
    EXPECT_EQ(runner->getQueuedState(), CharacterStateCrash::sharedInstance());
    ASSERT_EQ(courseHooks.tips.size(), 1u);
    EXPECT_EQ(courseHooks.tips[0].type, 2);
    EXPECT_EQ(courseHooks.tips[0].id, TWLPlatform::kKindSmallSpike);
    EXPECT_EQ(courseHooks.tips[0].object, obstacle);
    step();
    EXPECT_EQ(stateId(), CharacterStateCrash::kStateId);
    // Down, the runner answers no buttons and collects no items.
    EXPECT_FALSE(runner->applyInput(true, false));
    runner->onInvincibleJelly(0);
    EXPECT_EQ(runner->buffManager->findBuff(TWLCharacterBuff::kInvincibleBoost), nullptr);
    runner->addJellyScore(10);
    EXPECT_EQ(play->getScore(), 10);
}

TEST_F(CharacterCollisionTest, AFeverHitCostsFeverTimeAndNeitherShieldNorEnergy) {
    play->setFloat(MGPD_FEVER_PENALTY, 2.0f);
    play->setBool(MGPD_FEVER_MODE, true);
    runner->comboSpeedFactor = 2.0f;
    EXPECT_EQ(runner->hitObstacle(nullptr, false), TWLCourseRunner::kReactionNone);
    EXPECT_EQ(soundPlayed(), "SoundEff_CrashWithBody");
    // The hit adds the 2.0 penalty to fever elapsed time instead of taking a shield or energy, and
    // leaves the combo speed factor as it was.
    EXPECT_FLOAT_EQ(play->getFeverElapsed(), 2.0f);
    EXPECT_EQ(shieldStacks(), 1);
    EXPECT_EQ(play->getEnergy(), 1);
    EXPECT_TRUE(runner->immortal);
    EXPECT_FLOAT_EQ(runner->comboSpeedFactor, 2.0f);
    EXPECT_FALSE(runner->isCrashing());
}

TEST_F(CharacterCollisionTest, ARunningSpikeIsIgnoredWhileImmortalAndFlungByTheGiant) {
    runner->clearBuffs();
    makeCourse({}, {{4, TWLPlatform::kKindSmallSpike}, {12, TWLPlatform::kKindSmallSpike}});
    // 30 s of giant size outlast the 180 steps, so the runner is giant at both spikes.
    runner->buffManager->addBuff(std::make_unique<CharacterBuffGiganticGinger>(30.0f));
    for (int i = 0; i < 180; ++i) {
        step();
    }
    // Both spikes struck and flung; the runner keeps its energy and runs on.
    EXPECT_EQ(played("SoundEff_CrashWithPower"), 2);
    EXPECT_EQ(play->getEnergy(), 1);
    EXPECT_EQ(stateId(), CharacterStateRun::kStateId);

    dropCourse();
    // Clearing ends the giant, and one step lets that take effect before the new course is built.
    runner->clearBuffs();
    step();
    makeCourse({}, {{20, TWLPlatform::kKindSmallSpike}});
    runner->startImmortality(30.0f);
    for (int i = 0; i < 180; ++i) {
        step();
    }
    EXPECT_EQ(play->getEnergy(), 1);
    EXPECT_EQ(stateId(), CharacterStateRun::kStateId);
    // The power-sound count stays at the giant part's 2, so the immortal runner passes this spike
    // with no hit sound.
    EXPECT_EQ(played("SoundEff_CrashWithPower"), 2);
}

}  // namespace
