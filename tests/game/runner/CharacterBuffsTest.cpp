/*
 * Tests what buffs do to a running runner built by runnertest::RunnerTest: its speed, sounds,
 * opacity, effects, pet and immortality. Each test adds buffs through the runner's buffManager and
 * advances with step, which moves the runner and its effects together. endBuff ends one buff on
 * demand by marking it finished and stepping once, so a test need not wait out the buff's
 * duration. The shield tests check that the runner starts with one shield stack and watch the
 * break effect the runner holds until it is over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/runner/RunnerTestSupport.h"
#include "game/runner/CharacterBuffGiganticGinger.h"
#include "game/runner/CharacterBuffInvincibleBoost.h"
#include "game/runner/CharacterBuffMagnet.h"
#include "game/runner/CharacterBuffMakeBearBean.h"
#include "game/runner/CharacterStateSlide.h"

using namespace VRKLibrary;

namespace {

// The buffs as they act on a running runner.
class CharacterBuffsTest : public runnertest::RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        // A fatal failure in RunnerTest's own set-up stops here, since a course and runner built
        // on top of it would only add failures.
        if (HasFatalFailure()) {
            return;
        }
        makeCourse();
        makeRunner();
        // One step after building, so the runner has run once before any test adds a buff.
        step();
    }

    // Marking finished and stepping once makes the manager end the buff in that step, which calls
    // its ending on the runner, such as the boost's or the giant's request for immortality. A
    // failed ASSERT returns from this helper only, so the calling test goes on.
    void endBuff(int kind) {
        TWLCharacterBuff* buff = runner->buffManager->findBuff(kind);
        ASSERT_NE(buff, nullptr) << "kind " << kind;
        buff->finished = true;
        step();
    }
    // Read from the sprite; the tests expect 100 once immortality shows and 255 when a boost is
    // on.
    unsigned char opacity() { return runner->getSprite()->getOpacity(); }
};

TEST_F(CharacterBuffsTest, TheBoostOfAbility1035At750RunsOneAndAHalfTimesAsFast) {
    // With the ability at 750 the boosted speed is 450, one and a half times the 300 the runner
    // runs at once the boost ends.
    setAbility(TWLCharacter::kAbilityBoostSpeed, 750);
    runner->buffManager->addBuff(std::make_unique<CharacterBuffInvincibleBoost>(5.0f));
    EXPECT_TRUE(runner->boosting);
    EXPECT_FLOAT_EQ(runner->runSpeed, 450.0f);
    EXPECT_EQ(played("SoundEff_item03_Loop"), 1);
    // The loop sound's id is kept so the ending can stop exactly that sound.
    EXPECT_EQ(runner->boostSoundId, static_cast<int>(sound.lastSoundId));
    step();
    EXPECT_EQ(runner->queuedLoopAnimationCode, 2);

    // Read before ending, since the ending sets boostSoundId back to -1.
    const int soundId = runner->boostSoundId;
    endBuff(TWLCharacterBuff::kInvincibleBoost);
    EXPECT_FALSE(runner->boosting);
    EXPECT_FLOAT_EQ(runner->runSpeed, 300.0f);
    EXPECT_EQ(runner->boostSoundId, -1);
    // Counting the stop by its id checks that the loop is stopped once, not twice.
    EXPECT_EQ(std::count(sound.calls.begin(), sound.calls.end(), "stopEffect " + std::to_string(soundId)), 1);
    // Two seconds of immortality follow.
    ASSERT_TRUE(runner->immortal);
    EXPECT_FLOAT_EQ(runner->buffManager->findBuff(TWLCharacterBuff::kImmortal)->duration, 2.0f);
    EXPECT_EQ(opacity(), 100);
    step();
    EXPECT_EQ(runner->queuedLoopAnimationCode, 1);

    // Without the ability the boost doubles the speed.
    play->getAbilities().clear();
    // With no abilities left the boost doubles 300 to 600, and opacity goes back to 255 although
    // the 2 s immortality started only one step before.
    runner->buffManager->addBuff(std::make_unique<CharacterBuffInvincibleBoost>(5.0f));
    EXPECT_FLOAT_EQ(runner->runSpeed, 600.0f);
    EXPECT_EQ(opacity(), 255);
}

TEST_F(CharacterBuffsTest, TheBoostLeavesATrailOfPuffsBehindTheRunner) {
    runner->buffManager->addBuff(std::make_unique<CharacterBuffInvincibleBoost>(5.0f));
    // 600 points a second, 10 a step: a puff every second step.
    for (int i = 0; i < 20; ++i) {
        step();
    }
    EXPECT_EQ(batchEffects(TWLCharacter::kEffectBoostFire).size(), 10u);
    TWLEffect* puff = lastBatchEffect(TWLCharacter::kEffectBoostFire);
    // Each puff is placed 30 behind the runner, at height 30, and lasts 0.5 s.
    EXPECT_FLOAT_EQ(puff->getNode()->getPositionX(), runner->position->point.x - 30.0f);
    EXPECT_FLOAT_EQ(puff->getNode()->getPositionY(), 30.0f);
    EXPECT_FLOAT_EQ(puff->duration, 0.5f);
    EXPECT_FLOAT_EQ(puff->getNode()->getScaleY(), 1.0f);

    // Sliding, the trail is lower and flatter; a giant's is higher and taller.
    runner->applyInput(false, true);
    for (int i = 0; i < 4; ++i) {
        step();
    }
    ASSERT_EQ(stateId(), CharacterStateSlide::kStateId);
    // Height and scale move together: 30 and 1 running, 15 and 0.5 sliding, 60 and 2 for a giant.
    EXPECT_FLOAT_EQ(lastBatchEffect(TWLCharacter::kEffectBoostFire)->getNode()->getPositionY(), 15.0f);
    EXPECT_FLOAT_EQ(lastBatchEffect(TWLCharacter::kEffectBoostFire)->getNode()->getScaleY(), 0.5f);
    // Released first, so the giant's puffs are measured running, not sliding.
    runner->applyInput(false, false);
    runner->buffManager->addBuff(std::make_unique<CharacterBuffGiganticGinger>(5.0f));
    for (int i = 0; i < 4; ++i) {
        step();
    }
    EXPECT_FLOAT_EQ(lastBatchEffect(TWLCharacter::kEffectBoostFire)->getNode()->getPositionY(), 60.0f);
    EXPECT_FLOAT_EQ(lastBatchEffect(TWLCharacter::kEffectBoostFire)->getNode()->getScaleY(), 2.0f);
}

TEST_F(CharacterBuffsTest, BoostAndGiantEndingTogetherGiveImmortalityOnlyOnce) {
    // Boost first, then giant; the giant's start plays its own sound once.
    runner->buffManager->addBuff(std::make_unique<CharacterBuffInvincibleBoost>(5.0f));
    runner->buffManager->addBuff(std::make_unique<CharacterBuffGiganticGinger>(5.0f));
    EXPECT_EQ(played("SoundEff_item04_Start"), 1);
    // The boost ends while giant: no immortality.
    endBuff(TWLCharacterBuff::kInvincibleBoost);
    EXPECT_FALSE(runner->immortal);
    // The giant size ends after it: two seconds.
    endBuff(TWLCharacterBuff::kGigantic);
    EXPECT_TRUE(runner->immortal);

    // Only the immortality is left here, and clearing it adds nothing, so the runner is mortal
    // again before the other order is tried.
    runner->clearBuffs();
    EXPECT_FALSE(runner->immortal);
    runner->buffManager->addBuff(std::make_unique<CharacterBuffGiganticGinger>(5.0f));
    runner->buffManager->addBuff(std::make_unique<CharacterBuffInvincibleBoost>(5.0f));
    // The giant size ends while boosting: none either.
    endBuff(TWLCharacterBuff::kGigantic);
    EXPECT_FALSE(runner->immortal);
    endBuff(TWLCharacterBuff::kInvincibleBoost);
    // Immortality comes from whichever of the two ends last, not from the order they started in.
    EXPECT_TRUE(runner->immortal);
}

TEST_F(CharacterBuffsTest, ClearingBoostAndGiantLeavesTheRunnerImmortalAndConsistent) {
    runner->buffManager->addBuff(std::make_unique<CharacterBuffInvincibleBoost>(5.0f));
    runner->buffManager->addBuff(std::make_unique<CharacterBuffGiganticGinger>(5.0f));
    // Started with the boost and the giant, so the clear has to end an immortality and still hold
    // the one the giant's ending asks for.
    runner->startImmortality(5.0f);
    runner->clearBuffs();
    EXPECT_FALSE(runner->boosting);
    EXPECT_FALSE(runner->giant);
    EXPECT_FLOAT_EQ(runner->runSpeed, 300.0f);
    // The shield the runner starts with is cleared too, and the play data's count follows it to 0.
    EXPECT_EQ(play->getShieldCount(), 0);
    // The giant's ending asked for immortality: it holds, as one buff, and shows.
    ASSERT_EQ(runner->buffManager->objects.size(), 1u);
    EXPECT_TRUE(runner->immortal);
    EXPECT_EQ(opacity(), 100);
}

TEST_F(CharacterBuffsTest, TheMagnetSendsThePetOutsideFeverAndOnlyItsAuraInFever) {
    // Outside fever the pet is also made "magnetic" and then returns to "following"; in fever only
    // the aura and the magnet switch on and off.
    runner->buffManager->addBuff(std::make_unique<CharacterBuffMagnet>(3.0f));
    endBuff(TWLCharacterBuff::kMagnet);
    EXPECT_EQ(pet.calls, (std::vector<std::string>{"aura on", "magnet on", "magnetic", "following", "aura off",
                                                  "magnet off"}));
    pet.calls.clear();
    // Fever is set in the play data only; the runner enters no fever state.
    play->setBool(MGPD_FEVER_MODE, true);
    runner->buffManager->addBuff(std::make_unique<CharacterBuffMagnet>(3.0f));
    endBuff(TWLCharacterBuff::kMagnet);
    EXPECT_EQ(pet.calls, (std::vector<std::string>{"aura on", "magnet on", "aura off", "magnet off"}));

    // Without a pet the magnet does nothing to one.
    runner->pet = nullptr;
    // Without a pet, adding and ending the magnet must still run; endBuff asserts the buff
    // existed.
    runner->buffManager->addBuff(std::make_unique<CharacterBuffMagnet>(3.0f));
    endBuff(TWLCharacterBuff::kMagnet);
}

TEST_F(CharacterBuffsTest, TheBearBeanIsOnForItsTime) {
    // Active from the moment of adding, before any step.
    runner->buffManager->addBuff(std::make_unique<CharacterBuffMakeBearBean>(0.2f));
    EXPECT_TRUE(runner->isBearBeanActive());
    EXPECT_EQ(played("SoundEff_item07_Start"), 1);
    // 14 steps leave room to pass 0.2 s, mark the buff finished and remove it.
    for (int i = 0; i < 14; ++i) {
        step();
    }
    EXPECT_FALSE(runner->isBearBeanActive());
}

TEST_F(CharacterBuffsTest, TheLastShieldBreaksFollowingTheRunnerAndEndsItsBuff) {
    // The shield the runner starts with must match the play data's count before the hit.
    ASSERT_EQ(shieldStacks(), 1);
    ASSERT_EQ(play->getShieldCount(), 1);
    // The shield takes the hit: no reaction, and the play data's count drops at once, though the
    // buff itself stays for two more steps.
    EXPECT_EQ(runner->hitObstacle(nullptr, false), TWLCourseRunner::kReactionNone);
    // The count shows 0 at once; the break follows the runner.
    EXPECT_EQ(play->getShieldCount(), 0);
    ASSERT_EQ(batchEffects(TWLCharacter::kEffectShieldCrash).size(), 1u);
    TWLEffect* crash = lastBatchEffect(TWLCharacter::kEffectShieldCrash);
    // The runner holds the break effect it follows; the last loop and the deletion test rely on
    // this link.
    ASSERT_EQ(runner->heldEffect, crash);
    EXPECT_FLOAT_EQ(crash->duration, 0.5f);
    EXPECT_EQ(crash->getFollowedObject(), runner.get());
    ASSERT_NE(runner->buffManager->findBuff(TWLCharacterBuff::kShield), nullptr);
    // Two steps: the first finds the shield empty and marks it finished, the second removes it.
    step();
    ASSERT_NE(runner->buffManager->findBuff(TWLCharacterBuff::kShield), nullptr);
    EXPECT_TRUE(runner->buffManager->findBuff(TWLCharacterBuff::kShield)->finished);
    step();
    EXPECT_EQ(runner->buffManager->findBuff(TWLCharacterBuff::kShield), nullptr);
    EXPECT_EQ(play->getShieldCount(), 0);
    // Following the runner, the break sits 20 to its right and 40 above it.
    EXPECT_FLOAT_EQ(crash->getNode()->getPositionX(), runner->position->point.x + 20.0f);
    EXPECT_FLOAT_EQ(crash->getNode()->getPositionY(), runner->position->point.y + 40.0f);
    // When the break is over the runner forgets it; no other break comes meanwhile.
    for (int i = 0; i < 30; ++i) {
        step();
        // The expected list is the held effect alone or nothing, so a second break, or an effect
        // still held after it ended, fails the step.
        const std::vector<TWLEffect*> held =
            runner->heldEffect != nullptr ? std::vector<TWLEffect*>{runner->heldEffect} : std::vector<TWLEffect*>{};
        ASSERT_EQ(batchEffects(TWLCharacter::kEffectShieldCrash), held) << "step " << i;
    }
    // The break has ended and been dropped, and the runner no longer holds it.
    EXPECT_TRUE(batchEffects().empty());
    EXPECT_EQ(runner->heldEffect, nullptr);
}

TEST_F(CharacterBuffsTest, ARunnerDeletedDuringItsShieldBreakLetsGoOfIt) {
    // Starts a break that follows the runner, as in the test above.
    runner->hitObstacle(nullptr, false);
    TWLEffect* crash = lastBatchEffect(TWLCharacter::kEffectShieldCrash);
    ASSERT_NE(crash, nullptr);
    ASSERT_EQ(crash->getFollowedObject(), runner.get());
    // Both are dropped while the break is still running.
    dropCourse();
    dropRunner();
    // Ended, and neither following nor reporting to the runner that is gone.
    EXPECT_TRUE(crash->isFinished());
    EXPECT_EQ(crash->getFollowedObject(), nullptr);
    EXPECT_FALSE(crash->following);
    const engine::GEPoint standing = crash->getNode()->getPosition();
    // A follow step after the runner is gone leaves the effect where it stood.
    crash->followTarget(runnertest::kStep);
    EXPECT_FLOAT_EQ(crash->getNode()->getPositionX(), standing.x);
    EXPECT_FLOAT_EQ(crash->getNode()->getPositionY(), standing.y);
    // Its manager drops it; nothing reaches the deleted runner.
    stepEffects();
    // The stepEffects call above advances the effects alone and drops the finished break.
    EXPECT_TRUE(batchEffects().empty());
}

}  // namespace
