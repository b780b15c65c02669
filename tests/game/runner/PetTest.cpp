/*
 * Tests the run's pet (PetChocoSmo) against a real runner, course, jelly manager and shared batch
 * effect manager: following, the magnet aura and its sound, the fever movements, when a skill may
 * start, the state animations, skill dashes to jellies and the aura's lifetime. The fixture builds
 * the world in the run screen's order and advances everything with stepAll, one fixed update and
 * one frame update per object per step. The jelly manager exists only once a test asks for a
 * target jelly. TearDown undoes the links in reverse: jellies first, then the pet's node, then the
 * pet itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/runner/RunnerTestSupport.h"
#include "game/course/TWLJellyManager.h"
#include "game/course/TWLJellyObject.h"
#include "game/course/TWLJellyTuning.h"
#include "game/runner/CharacterBuffMagnet.h"
#include "game/runner/CharacterStateJump.h"
#include "game/runner/PetChocoSmo.h"
#include "game/runner/PetMovementFeverEnd.h"
#include "game/runner/PetMovementFeverFollowing.h"
#include "game/runner/PetMovementFeverReady.h"
#include "game/runner/PetMovementFollowing.h"
#include "game/runner/PetMovementGetMissingJelly.h"
#include "game/runner/PetMovementMagnet.h"
#include "game/runner/PetMovementTransformJelly.h"
#include "game/runner/TWLEffect.h"
#include "game/runner/TWPetStateFever.h"
#include "game/runner/TWPetStateFeverCollision.h"
#include "game/runner/TWPetStateFeverEnd.h"
#include "game/runner/TWPetStateFeverReady1.h"
#include "game/runner/TWPetStateFeverReady2.h"
#include "game/runner/TWPetStateFeverTouchUp.h"
#include "game/runner/TWPetStateFollow.h"
#include "game/runner/TWPetStateGetMissingJelly.h"
#include "game/runner/TWPetStateMagnetic.h"
#include "game/runner/TWPetStateMiddleAction.h"
#include "game/runner/TWPetStateTransformJelly.h"
#include "tests/support/GameState.h"

using engine::GEPoint;
using namespace VRKLibrary;

namespace {

// The run's pet as the run screen builds it, with its runner standing still
// on the course and the shared effect managers making the aura.
class PetTest : public runnertest::RunnerTest {
protected:
    // The batch effect manager's node goes into the world before the pet exists, so an aura the
    // pet raises has a place to be drawn.
    void SetUp() override {
        RunnerTest::SetUp();
        // A failed base setup leaves no world or runner to build on, so the rest is skipped.
        if (HasFatalFailure()) {
            return;
        }
        world->addChild(TWBatchNodeEffectMgr::sharedManager()->getNode());
        makeCourse();
        makeRunner();
        // With zero run speed the runner's x stays put, so x offsets such as −61 and +150 can be
        // checked against one fixed runner position.
        runner->runSpeed = 0.0f;
        makePet(101);
        // One step settles everything. The assertion stops the test here if the runner is still in
        // the air, since every test expects a grounded start.
        stepAll();
        ASSERT_FALSE(runner->airborne);
    }

    // The jelly manager was built with pointers to the runner, pet and course, so it is destroyed
    // first. The pet's node is detached from the world before the pet is deleted.
    void TearDown() override {
        jellies.reset();
        if (pet) {
            pet->getNode()->removeFromParent(true);
            pet.reset();
        }
        // The TWLJellyTuning singleton is dropped through the test support so it does not carry
        // over into the next test.
        testsupport::forgetSingletons<TWLJellyTuning>();
        RunnerTest::TearDown();
    }

    // Links the pet and runner both ways (owner and runner->pet) and enables both update flags.
    // Without the flags the pet would be built but left out of the steps.
    void makePet(int seq) {
        pet = std::make_unique<PetChocoSmo>();
        pet->init(seq);
        pet->owner = runner.get();
        pet->changeState(TWPetStateFollow::sharedInstance());
        pet->setMovement(PetMovementFollowing::sharedInstance());
        pet->fixedUpdateEnabled = true;
        pet->frameUpdateEnabled = true;
        runner->pet = pet.get();
        world->addChild(pet->getNode());
    }

    // One 60 Hz step of the run screen's objects.
    void stepAll(int steps = 1) {
        // Within a step, fixed updates run for course, runner, pet, jellies and the batch manager,
        // then frame updates for the same objects except the manager. Course and jellies are
        // checked for null because either may be absent: the jelly manager is created lazily.
        for (int i = 0; i < steps; ++i) {
            if (course) {
                course->fixedUpdate(runnertest::kStep);
            }
            runner->fixedUpdate(runnertest::kStep);
            pet->fixedUpdate(runnertest::kStep);
            if (jellies) {
                jellies->fixedUpdate(runnertest::kStep);
            }
            TWBatchNodeEffectMgr::sharedManager()->fixedUpdate(runnertest::kStep);
            if (course) {
                course->frameUpdate(runnertest::kStep);
            }
            runner->frameUpdate(runnertest::kStep);
            pet->frameUpdate(runnertest::kStep);
            if (jellies) {
                jellies->frameUpdate(runnertest::kStep);
            }
        }
    }

    // These return references into the live objects, so a value wanted from before a step must be
    // copied, as the tests do with before and halfway.
    int petStateId() const { return pet->getCurrentState()->getStateId(); }
    const GEPoint& petAt() const { return pet->position->point; }
    const GEPoint& runnerAt() const { return runner->position->point; }
    // Every object in the batch manager is taken to be a TWLEffect. An aura already marked
    // finished but not yet removed by the manager is not counted.
    std::vector<TWLEffect*> auras() {
        std::vector<TWLEffect*> found;
        for (VRKObject* object : TWBatchNodeEffectMgr::sharedManager()->objects) {
            auto* effect = static_cast<TWLEffect*>(object);
            if (effect->typeId == TWLBasePet::kEffectMagnetAura && !effect->finished) {
                found.push_back(effect);
            }
        }
        return found;
    }
    // A jelly the jelly manager handed to the pet's skill.
    TWLJellyObject* targetJellyAt(float x, float y) {
        // The first call builds the jelly manager for this runner, pet and course and adds its
        // node to the world.
        if (!jellies) {
            jellies = std::make_unique<TWLJellyManager>(runner.get(), pet.get(), course.get());
            world->addChild(jellies->getNode());
        }
        TWLJellyObject* jelly = TWLJellyObject::create(TWLJellyObject::kBean, 1, x, y);
        jellies->addJelly(jelly);
        // Marking the jelly kPetTarget stands in for the jelly manager having picked it for the
        // pet's skill.
        jelly->petState = TWLJellyObject::kPetTarget;
        return jelly;
    }

    std::unique_ptr<PetChocoSmo> pet;
    std::unique_ptr<TWLJellyManager> jellies;
};

// After 15 of the blend's 30 steps the pet should be halfway from (100, 200) to its place. With
// the runner at (0, 0), for example, that gives x ≈ 100 + 0.5·(−61 − 100) = 19.5 and y ≈ 200 +
// 0.5·(60 − 200) = 130. After 31 steps it sits exactly at runner + (−61, 60).
TEST_F(PetTest, ThePetFollowsBehindAndAboveTheRunnerAndItsHeightAtALimitedSpeed) {
    EXPECT_EQ(pet->seq, 101);
    EXPECT_EQ(pet->id, TWLBasePet::kObjectId);
    EXPECT_TRUE(pet->position->collisionBox.equals(engine::GERect(-15.0f, -15.0f, 30.0f, 30.0f)));
    // Anywhere else, it blends back in half a second.
    pet->position->point = GEPoint(100.0f, 200.0f);
    pet->setMovement(PetMovementFollowing::sharedInstance());
    stepAll(15);
    EXPECT_NEAR(petAt().x, 100.0f + 0.5f * (runnerAt().x - 61.0f - 100.0f), 0.5f);
    EXPECT_NEAR(petAt().y, 200.0f + 0.5f * (runnerAt().y + 60.0f - 200.0f), 0.5f);
    stepAll(16);
    EXPECT_FLOAT_EQ(petAt().x, runnerAt().x - 61.0f);
    EXPECT_FLOAT_EQ(petAt().y, runnerAt().y + 60.0f);
    EXPECT_TRUE(pet->getNode()->getPosition().equals(petAt()));
    // It shows its bob.
    EXPECT_EQ(pet->getSprite()->animationName, "pet011");

    // The runner jumps: the pet keeps its x and climbs after it at no more than 300 a second.
    ASSERT_TRUE(runner->applyInput(true, false));
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        const float before = petAt().y;
        stepAll();
        // At 60 Hz, 300 points a second allows at most 5 points of climb per step, plus a small
        // float allowance.
        EXPECT_LE(std::fabs(petAt().y - before), 300.0f * runnertest::kStep + 0.001f);
        EXPECT_FLOAT_EQ(petAt().x, runnerAt().x - 61.0f);
        highest = std::max(highest, petAt().y);
    }
    // A peak above 150 shows the pet did climb after the runner. The following 60 steps give the
    // runner time to land and the pet time to settle back at +60.
    EXPECT_GT(highest, 150.0f);
    stepAll(60);
    EXPECT_FLOAT_EQ(petAt().y, runnerAt().y + 60.0f);
}

TEST_F(PetTest, TheMagnetShowsOneAuraAndHoldsThePetAheadAtHeight120) {
    sound.calls.clear();
    runner->onMagnetJelly(405);
    // The sound id is set by the jelly alone, before any step. It is kept so that stopping exactly
    // this sound can be counted later.
    const int auraSound = pet->auraSoundId;
    EXPECT_NE(auraSound, -1);
    stepAll();
    ASSERT_EQ(auras().size(), 1u);
    TWLEffect* aura = auras()[0];
    EXPECT_TRUE(pet->auraShown);
    EXPECT_TRUE(pet->magnetOn);
    EXPECT_EQ(played("SoundEff_item05_Loop"), 1);
    EXPECT_EQ(petStateId(), TWPetStateMagnetic::kStateId);
    EXPECT_EQ(pet->movement, PetMovementMagnet::sharedInstance());
    EXPECT_FALSE(pet->canStartSkill());
    // Asked again: still one aura and one sound.
    pet->setMagnetAura(true);
    EXPECT_EQ(auras().size(), 1u);
    EXPECT_EQ(played("SoundEff_item05_Loop"), 1);

    stepAll(30);
    // Under the magnet the pet is held 150 ahead at a fixed height of 120. The jump that follows
    // checks that this height ignores the runner's y.
    EXPECT_FLOAT_EQ(petAt().x, runnerAt().x + 150.0f);
    EXPECT_FLOAT_EQ(petAt().y, 120.0f);
    EXPECT_TRUE(aura->getNode()->getPosition().equals(petAt()));
    ASSERT_TRUE(runner->applyInput(true, false));
    for (int i = 0; i < 20; ++i) {
        stepAll();
        EXPECT_FLOAT_EQ(petAt().y, 120.0f);
    }
    EXPECT_GT(runnerAt().y, 100.0f);

    // The magnet runs out: the aura goes, its sound stops, the pet follows again.
    runner->buffManager->findBuff(TWLCharacterBuff::kMagnet)->elapsed = 100.0f;
    stepAll(3);
    EXPECT_TRUE(auras().empty());
    EXPECT_FALSE(pet->auraShown);
    EXPECT_EQ(pet->aura, nullptr);
    // Exactly one stop call for the saved id, so the loop sound is stopped once and not
    // repeatedly.
    EXPECT_EQ(std::count(sound.calls.begin(), sound.calls.end(), "stopEffect " + std::to_string(auraSound)), 1);
    EXPECT_EQ(pet->auraSoundId, -1);
    EXPECT_EQ(petStateId(), TWPetStateFollow::kStateId);
    EXPECT_TRUE(pet->canStartSkill());
}

TEST_F(PetTest, InFeverThePetFliesAboveTheRunnerHigherAboveAGiant) {
    // The leap: closing in while the runner rises below 100.
    runner->verticalSpeed = 200.0f;
    pet->setMovement(PetMovementFeverReady::sharedInstance());
    runner->position->point.y = 50.0f;
    // The movement is called directly rather than through stepAll, so only this movement positions
    // the pet. Here it gives runner x − 10 and y = 50 + 0.5·95 = 97.5. At runner y 150 it gives
    // runner x and 150 + 95 = 245.
    pet->movement->update(pet.get(), runnertest::kStep);
    EXPECT_FLOAT_EQ(petAt().x, runnerAt().x - 10.0f);
    EXPECT_FLOAT_EQ(petAt().y, 50.0f + 0.5f * 95.0f);
    runner->position->point.y = 150.0f;
    pet->movement->update(pet.get(), runnertest::kStep);
    EXPECT_TRUE(petAt().equals(GEPoint(runnerAt().x, 245.0f)));

    pet->setMovement(PetMovementFeverFollowing::sharedInstance());
    runner->position->point.y = 30.0f;
    pet->movement->update(pet.get(), runnertest::kStep);
    // Fever following puts the pet 85 above the runner (30 + 85 = 115). With giantScale 2 the
    // offset doubles: 30 + 170 = 200.
    EXPECT_TRUE(petAt().equals(GEPoint(runnerAt().x, 115.0f)));
    runner->giantScale = 2.0f;
    pet->movement->update(pet.get(), runnertest::kStep);
    EXPECT_TRUE(petAt().equals(GEPoint(runnerAt().x, 200.0f)));

    // Fever's end puts it behind the runner at once.
    runner->position->point.y = 12.7f;
    pet->setMovement(PetMovementFeverEnd::sharedInstance());
    pet->movement->update(pet.get(), runnertest::kStep);
    // Fever's end places the pet in a single update, with x back at the following offset of −61.
    EXPECT_TRUE(petAt().equals(GEPoint(runnerAt().x - 61.0f, 72.0f)));
}

TEST_F(PetTest, NoSkillStartsInFeverOrUnderTheMagnetAndTheRestHoldsInFever) {
    struct Case {
        void (TWLBasePet::*start)();
        int state;
    };
    // Each case pairs a start method, called through a member pointer, with the state it must lead
    // to. canStartSkill may be true only for the Follow case.
    const Case cases[] = {{&TWLBasePet::startFeverReady, TWPetStateFeverReady1::kStateId},
                          {&TWLBasePet::startFeverFusion, TWPetStateFeverReady2::kStateId},
                          {&TWLBasePet::startFeverFlight, TWPetStateFever::kStateId},
                          {&TWLBasePet::startFeverTouchUp, TWPetStateFeverTouchUp::kStateId},
                          {&TWLBasePet::startFeverEnd, TWPetStateFeverEnd::kStateId},
                          {&TWLBasePet::startMagnetic, TWPetStateMagnetic::kStateId},
                          {&TWLBasePet::startFollowing, TWPetStateFollow::kStateId}};
    for (const Case& c : cases) {
        (pet.get()->*c.start)();
        stepAll();
        ASSERT_EQ(petStateId(), c.state);
        EXPECT_EQ(pet->canStartSkill(), c.state == TWPetStateFollow::kStateId) << c.state;
    }
    // A rise keeps the fever flight's movement.
    pet->startFeverFlight();
    // A touch-up during flight changes the state but keeps the FeverFollowing movement.
    pet->startFeverTouchUp();
    EXPECT_EQ(pet->movement, PetMovementFeverFollowing::sharedInstance());
    pet->startFollowing();

    pet->skillCooldown = 1.0f;
    EXPECT_FALSE(pet->canStartSkill());
    play->beginFever();
    // During fever the skill cooldown does not count down: after 30 steps it is still 1.0. After
    // fever, 61 steps (just over one second) bring it to zero or below.
    stepAll(30);
    EXPECT_FLOAT_EQ(pet->skillCooldown, 1.0f);
    play->endFever();
    stepAll(61);
    EXPECT_LE(pet->skillCooldown, 0.0f);
    EXPECT_TRUE(pet->canStartSkill());
}

TEST_F(PetTest, EveryPetStateShowsItsAnimationAfterTheCurrentOne) {
    struct Case {
        VRKState* state;
        int id;
        int code;
        const char* animation;
    };
    // Each case gives the state, its id, its animation code and the animation name that code
    // should end up playing.
    const Case cases[] = {{TWPetStateFollow::sharedInstance(), 1, 0, "pet011"},
                          {TWPetStateMagnetic::sharedInstance(), 2, 2, "pet013"},
                          {TWPetStateGetMissingJelly::sharedInstance(), 3, 2, "pet013"},
                          {TWPetStateTransformJelly::sharedInstance(), 4, 1, "pet012"},
                          {TWPetStateMiddleAction::sharedInstance(), 5, 3, "pet014"},
                          {TWPetStateFeverReady1::sharedInstance(), 6, 4, "pet015"},
                          {TWPetStateFeverReady2::sharedInstance(), 7, 5, "pet016"},
                          {TWPetStateFever::sharedInstance(), 8, 6, "pet017"},
                          {TWPetStateFeverCollision::sharedInstance(), 9, 7, "pet018"},
                          {TWPetStateFeverTouchUp::sharedInstance(), 10, 8, "pet019"},
                          {TWPetStateFeverEnd::sharedInstance(), 11, 9, "pet0110"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.state->getStateId(), c.id);
        // A skill state stays only while it has its jelly.
        if (c.state == TWPetStateGetMissingJelly::sharedInstance() || c.state == TWPetStateTransformJelly::sharedInstance()) {
            pet->setTargetJelly(targetJellyAt(runnerAt().x + 360.0f, 40.0f));
        }
        pet->changeState(c.state);
        stepAll();
        // After one step the state's code is queued as the loop. It is either queued to play once
        // or is already current, depending on what was playing.
        EXPECT_EQ(pet->queuedLoopAnimationCode, c.code);
        EXPECT_EQ(pet->queuedOnceAnimationCode == c.code || pet->currentAnimationCode == c.code, true);
        // Within a second the current animation has ended and the state's plays.
        for (int i = 0; i < 60 && pet->getSprite()->animationName != c.animation; ++i) {
            stepAll();
        }
        EXPECT_EQ(pet->getSprite()->animationName, c.animation);
        EXPECT_EQ(petStateId(), c.id);
        // Clearing the target and returning to Follow between cases makes every case start from
        // the same state.
        pet->setTargetJelly(nullptr);
        pet->changeState(TWPetStateFollow::sharedInstance());
        stepAll();
    }
}

TEST_F(PetTest, ASkillDashesToItsJellyCollectsItAndFollowsAgain) {
    play->setPetSeq(101);
    play->startRun();
    ASSERT_EQ(play->getPetSkillAbilityId(), TWLBasePet::kSkillCollectMissed);
    // 31 steps pass from the start of the run before the skill is allowed, which the assertion
    // checks.
    stepAll(31);
    ASSERT_TRUE(pet->canStartSkill());
    // A jelly 80 behind the runner at floor height is a missed one, which the collect-missed skill
    // answers with the GetMissingJelly movement.
    TWLJellyObject* jelly = targetJellyAt(runnerAt().x - 80.0f, 0.0f);
    pet->resetMovement(jelly);
    EXPECT_EQ(pet->getTargetJelly(), jelly);
    EXPECT_EQ(pet->movement, PetMovementGetMissingJelly::sharedInstance());
    stepAll();
    EXPECT_EQ(petStateId(), TWPetStateGetMissingJelly::kStateId);
    EXPECT_FALSE(jelly->collected);
    EXPECT_FALSE(pet->canStartSkill());
    // A 0.2 s dash; the jelly manager has the pet collect the jelly when they meet.
    int dash = 1;
    for (; dash < 30 && !jelly->collected; ++dash) {
        stepAll();
    }
    // A 0.2 s dash is 12 steps at 60 Hz. Thirteen allows for the step on which the jelly manager
    // registers the meeting.
    EXPECT_LE(dash, 13);
    EXPECT_TRUE(jelly->collected);
    EXPECT_EQ(jelly->petState, TWLJellyObject::kPetTaken);
    // Caught where their boxes met, on the way down to it.
    EXPECT_LT(std::hypot(petAt().x - jelly->getX(), petAt().y - jelly->getY()), 45.0f);
    EXPECT_LT(petAt().y, 45.0f);
    // The skill notices at the next step and the pet follows again; the jelly is let go.
    stepAll(2);
    EXPECT_EQ(jelly->petState, TWLJellyObject::kPetPassed);
    EXPECT_EQ(petStateId(), TWPetStateFollow::kStateId);
    EXPECT_EQ(pet->getTargetJelly(), nullptr);
    EXPECT_EQ(pet->movement, PetMovementFollowing::sharedInstance());
    EXPECT_GT(play->getScore(), 0);

    // The other skills dash ahead to transform.
    play->setPetSeq(103);
    play->startRun();
    TWLJellyObject* ahead = targetJellyAt(runnerAt().x + 360.0f, 40.0f);
    pet->resetMovement(ahead);
    EXPECT_EQ(pet->movement, PetMovementTransformJelly::sharedInstance());
    stepAll();
    EXPECT_EQ(petStateId(), TWPetStateTransformJelly::kStateId);
    EXPECT_EQ(pet->queuedLoopAnimationCode, TWPetStateTransformJelly::kAnimationCode);
}

TEST_F(PetTest, ASkillWhoseJellyGoesKeepsThePetWhereItIsAndReturnsItToFollowing) {
    play->setPetSeq(103);
    play->startRun();
    stepAll(31);
    TWLJellyObject* jelly = targetJellyAt(runnerAt().x + 360.0f, 40.0f);
    pet->resetMovement(jelly);
    // Six steps into the dash the pet is already ahead of the runner. That point is kept to show
    // it does not move once the jelly is gone.
    stepAll(6);
    ASSERT_EQ(petStateId(), TWPetStateTransformJelly::kStateId);
    const GEPoint halfway = petAt();
    EXPECT_GT(halfway.x, runnerAt().x);

    // The jelly goes between two steps: the pet hears of it and waits where it is.
    jellies->removeJelly(jelly);
    EXPECT_EQ(pet->targetJelly, nullptr);
    // A frame update alone leaves the pet where it was, with no target to move toward.
    pet->frameUpdate(runnertest::kStep);
    EXPECT_TRUE(petAt().equals(halfway));
    stepAll(2);
    EXPECT_EQ(petStateId(), TWPetStateFollow::kStateId);
    EXPECT_EQ(pet->movement, PetMovementFollowing::sharedInstance());
    stepAll(30);
    EXPECT_FLOAT_EQ(petAt().x, runnerAt().x - 61.0f);

    // A target the runner took first is given up and released.
    TWLJellyObject* taken = targetJellyAt(runnerAt().x + 360.0f, 40.0f);
    pet->resetMovement(taken);
    stepAll();
    // Setting collected by hand stands in for the runner having taken the jelly first. The pet
    // must give it up and mark it kPetPassed.
    taken->collected = true;
    stepAll(2);
    EXPECT_EQ(petStateId(), TWPetStateFollow::kStateId);
    EXPECT_EQ(pet->getTargetJelly(), nullptr);
    EXPECT_EQ(taken->petState, TWLJellyObject::kPetPassed);
}

TEST_F(PetTest, APetDeletedBeforeItsAuraIsNeverCalledBackByIt) {
    pet->setMagnetAura(true);
    ASSERT_EQ(auras().size(), 1u);
    TWLEffect* aura = auras()[0];
    EXPECT_EQ(aura->followedObject, pet.get());
    // The pet is detached, unlinked from the runner and only then deleted. Deleting it must mark
    // its aura finished and clear the aura's followedObject.
    pet->getNode()->removeFromParent(true);
    runner->pet = nullptr;
    pet.reset();
    EXPECT_TRUE(aura->finished);
    EXPECT_EQ(aura->followedObject, nullptr);
    // The manager deletes the aura with the pet gone; it must not reach the pet.
    TWBatchNodeEffectMgr::sharedManager()->fixedUpdate(runnertest::kStep);
    EXPECT_TRUE(TWBatchNodeEffectMgr::sharedManager()->objects.empty());
}

TEST_F(PetTest, AnAuraRemovedByItsManagerIsForgottenByThePet) {
    pet->setMagnetAura(true);
    ASSERT_NE(pet->aura, nullptr);
    // Clearing the manager deletes the aura and the pet forgets it, but auraShown stays true, so
    // the sound is still counted as playing.
    TWBatchNodeEffectMgr::sharedManager()->removeAllObjects();
    EXPECT_EQ(pet->aura, nullptr);
    EXPECT_TRUE(pet->auraShown);
    // Without an aura only the sound stops.
    sound.calls.clear();
    // With no aura left, turning the aura off only stops the loop sound with the last id.
    pet->setMagnetAura(false);
    EXPECT_EQ(sound.calls, std::vector<std::string>{"stopEffect " + std::to_string(sound.lastSoundId)});
}

TEST_F(PetTest, WhatThePetCollectsGoesToItsRunner) {
    pet->addJellyScore(30);
    pet->addJellyCoins(552, 4);
    runner->lastJellyValue = 9;
    // Collecting through the pet adds nothing to the runner's lastJellyValue: it stays at 9.
    pet->onJellyCollected(501);
    EXPECT_EQ(play->getScore(), 30);
    EXPECT_EQ(play->getCoins(), 4);
    EXPECT_EQ(runner->lastJellyValue, 9);
    pet->onGiganticJelly(404);
    EXPECT_NE(runner->buffManager->findBuff(TWLCharacterBuff::kGigantic), nullptr);
    pet->onShieldJelly(401);
    EXPECT_EQ(shieldStacks(), 2);
    pet->onFeverJelly(402);
    pet->onCoinJelly(406);
    EXPECT_EQ(events.calls, (std::vector<std::string>{"bonus combo 1", "coin transform"}));
    EXPECT_EQ(pet->getCollectorObject(), pet.get());
    EXPECT_EQ(pet->getJellyCollector(), pet.get());

    // A seq without a name is the default pet.
    PetChocoSmo stranger;
    // A seq with no name entry falls back to the "pet01" animation name. A fresh pet starts at
    // (−61, 60), the following offset from the origin.
    stranger.init(9999);
    EXPECT_EQ(TWLPetAniNameContainer::getInstance()->getCurrentName(), "pet01");
    EXPECT_TRUE(stranger.position->point.equals(GEPoint(-61.0f, 60.0f)));
}

}  // namespace
