#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/runner/RunnerTestSupport.h"
#include "engine/core/GEDirector.h"
#include "game/foundation/VRKGESprite.h"
#include "game/runner/CharacterStateCrash.h"
#include "game/runner/CharacterStateFeverCrash.h"
#include "game/runner/CharacterStateFeverEnd.h"
#include "game/runner/CharacterStateFeverFusion.h"
#include "game/runner/CharacterStateFeverJump.h"
#include "game/runner/CharacterStateFeverStart.h"
#include "game/runner/TWLCharacterStateFeverNormal.h"

using namespace VRKLibrary;

namespace {

// The run screen as far as fever goes: a bonus combo starts fever (the play
// data's fever on, the input locked for the change, the runner leaping), and
// the end of the fever time ends it (fever off, input locked, the runner
// sinking out). Calls are kept in order.
class FeverRunDouble : public IGameEvent {
public:
    void onBonusCombo(int count) override {
        calls.push_back("bonus combo " + std::to_string(count));
        startFever(-1);
    }
    void startFever(int) override {
        if (play->isFeverMode()) {
            return;
        }
        calls.emplace_back("fever");
        play->beginFever();
        play->setInputLocked(true);
        runner->changeState(CharacterStateFeverStart::sharedInstance());
    }
    void endFever() override {
        if (!play->isFeverMode()) {
            return;
        }
        calls.emplace_back("fever end");
        play->endFever();
        play->setInputLocked(true);
        runner->changeState(CharacterStateFeverEnd::sharedInstance());
    }
    void startCoinTransform() override { calls.emplace_back("coin transform"); }

    TWLMainGamePlayDataManager* play = nullptr;
    TWLCharacter* runner = nullptr;
    std::vector<std::string> calls;
};

// A runner on a floor in a world seen from 40 points below the floor line,
// driven through fever by a scripted run screen.
class CharacterFeverTest : public runnertest::RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        world->setPosition(engine::GEPoint(120.0f, 40.0f));
        makeCourse();
        makeRunner();
        run.play = play;
        run.runner = runner.get();
        runner->gameEvent = &run;
        step();
        ASSERT_FALSE(runner->airborne);
    }

    // A step with the fever buttons applied before the runner's fixed step,
    // as the run screen applies them; answers the height after the fixed step.
    float feverStep(bool held) {
        runner->applyFeverInput(held, false);
        if (course) {
            course->fixedUpdate(runnertest::kStep);
        }
        runner->fixedUpdate(runnertest::kStep);
        const float afterFixed = runner->position->point.y;
        if (course) {
            course->frameUpdate(runnertest::kStep);
        }
        runner->frameUpdate(runnertest::kStep);
        world->setPositionX(120.0f - runner->position->point.x);
        stepEffects();
        return afterFixed;
    }
    // Steps until the runner is in the state, at most the given number of steps.
    bool stepUntil(int state, int most = 300) {
        for (int i = 0; i < most && stateId() != state; ++i) {
            feverStep(false);
        }
        return stateId() == state;
    }
    // From the leap to normal fever flight, unlocked as the run screen does then.
    void flyIntoFever() {
        runner->onFeverJelly(TWLJellyObject::kFeverCombo);
        ASSERT_TRUE(stepUntil(TWLCharacterStateFeverNormal::kStateId));
        play->setInputLocked(false);
    }

    FeverRunDouble run;
};

TEST_F(CharacterFeverTest, TheLeapIsHeldAt210AndSettlesBelow100ThenFusesAndFlies) {
    // The fever starts in the middle of a jump, high enough for the leap to reach 210.
    ASSERT_TRUE(runner->applyInput(true, false));
    for (int i = 0; i < 12; ++i) {
        step();
    }
    const float startY = runner->position->point.y;
    ASSERT_GT(startY, 60.0f);
    runner->onFeverJelly(TWLJellyObject::kFeverCombo);
    EXPECT_EQ(run.calls, (std::vector<std::string>{"bonus combo 1", "fever"}));
    EXPECT_TRUE(play->isFeverMode());

    feverStep(false);
    ASSERT_EQ(stateId(), CharacterStateFeverStart::kStateId);
    EXPECT_EQ(runner->currentAnimationCode, 25);
    EXPECT_EQ(runner->getSprite()->animationName, "ch01x2_21");
    EXPECT_EQ(pet.calls.back(), "fever ready");
    // Half the forward advance while leaping.
    const float x0 = runner->position->point.x;
    feverStep(false);
    EXPECT_NEAR(runner->position->point.x - x0, runner->runSpeed * runnertest::kStep / 2.0f, 0.001f);

    bool heldAtCeiling = false;
    float lowestWhileFalling = 1000.0f;
    while (stateId() == CharacterStateFeverStart::kStateId) {
        const float y = feverStep(false);
        ASSERT_LE(y, 210.0f);
        if (y == 210.0f) {
            heldAtCeiling = true;
            EXPECT_FLOAT_EQ(runner->gravity, 1200.0f);
        }
        if (!runner->airborne) {
            lowestWhileFalling = y;
            break;
        }
    }
    EXPECT_TRUE(heldAtCeiling);
    // It settles at the first step in which it falls below 100, still well above the floor.
    EXPECT_LT(lowestWhileFalling, 100.0f);
    EXPECT_GT(lowestWhileFalling, 80.0f);
    EXPECT_FLOAT_EQ(runner->verticalSpeed, 0.0f);
    EXPECT_FLOAT_EQ(runner->gravity, 0.0f);

    feverStep(false);
    ASSERT_EQ(stateId(), CharacterStateFeverFusion::kStateId);
    EXPECT_EQ(pet.calls.back(), "fever fusion");
    // The trail starts 100 ahead of the runner, endless.
    ASSERT_EQ(particleEffects().size(), 1u);
    TWLEffect* trail = particleEffects()[0];
    EXPECT_EQ(trail->typeId, 30);
    EXPECT_TRUE(trail->endless);
    EXPECT_NEAR(trail->getNode()->getPositionX(), runner->position->point.x + 100.0f, 6.0f);

    // Once the flight picture shows, the flight begins.
    ASSERT_TRUE(stepUntil(TWLCharacterStateFeverNormal::kStateId, 120));
    EXPECT_EQ(runner->currentAnimationCode, 29);
    EXPECT_EQ(pet.calls.back(), "fever flight");
    EXPECT_TRUE(runner->airborne);
    EXPECT_FLOAT_EQ(runner->gravity, getCharacterTuning().feverGravity);
}

TEST_F(CharacterFeverTest, FromTheFloorTheLeapStaysBelowTheCeiling) {
    runner->onFeverJelly(TWLJellyObject::kFeverCombo);
    float highest = 0.0f;
    for (int i = 0; i < 300 && stateId() != CharacterStateFeverFusion::kStateId; ++i) {
        highest = std::max(highest, feverStep(false));
    }
    ASSERT_EQ(stateId(), CharacterStateFeverFusion::kStateId);
    // 350 up against 300 down reaches about 204.
    EXPECT_NEAR(highest, 204.0f, 4.0f);
}

TEST_F(CharacterFeverTest, AHeldButtonRisesToAtMost210AndLettingGoSinksToTheFloor) {
    flyIntoFever();
    float highest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        const float y = feverStep(true);
        EXPECT_LE(y, 210.0f) << i;
        highest = std::max(highest, y);
    }
    EXPECT_EQ(stateId(), CharacterStateFeverJump::kStateId);
    EXPECT_EQ(pet.calls.back(), "fever touch up");
    EXPECT_EQ(runner->currentAnimationCode, 31);
    EXPECT_GT(highest, 205.0f);

    // Let go: sinking at the fever's down speed, set at every step.
    feverStep(false);
    EXPECT_EQ(stateId(), TWLCharacterStateFeverNormal::kStateId);
    feverStep(false);
    EXPECT_LT(runner->position->point.y, 210.0f);
    for (int i = 0; i < 120 && runner->airborne; ++i) {
        feverStep(false);
    }
    // It lands on the floor line and rests there, still flying in fever.
    EXPECT_FALSE(runner->airborne);
    EXPECT_FLOAT_EQ(runner->position->point.y, 0.0f);
    feverStep(false);
    EXPECT_FLOAT_EQ(runner->position->point.y, 0.0f);
    EXPECT_EQ(stateId(), TWLCharacterStateFeverNormal::kStateId);
    // Pressed again, it rises again.
    feverStep(true);
    feverStep(true);
    feverStep(true);
    EXPECT_GT(runner->position->point.y, 0.0f);
}

TEST_F(CharacterFeverTest, AHitInFeverTumblesAndNoButtonCountsUntilTheTumbleIsOver) {
    flyIntoFever();
    feverStep(true);
    ASSERT_EQ(stateId(), CharacterStateFeverJump::kStateId);
    play->setFloat(MGPD_FEVER_PENALTY, 2.0f);
    const float feverElapsed = play->getFeverElapsed();
    const int energy = play->getEnergy();
    EXPECT_EQ(runner->hitObstacle(nullptr, false), TWLCourseRunner::kReactionNone);
    EXPECT_FLOAT_EQ(play->getFeverElapsed(), feverElapsed + 2.0f);
    EXPECT_EQ(play->getEnergy(), energy);
    EXPECT_TRUE(runner->immortal || runner->buffManager->findBuff(TWLCharacterBuff::kImmortal) != nullptr);

    feverStep(true);
    ASSERT_EQ(stateId(), CharacterStateFeverCrash::kStateId);
    EXPECT_EQ(runner->currentAnimationCode, 30);
    int tumbling = 0;
    while (stateId() == CharacterStateFeverCrash::kStateId && tumbling < 300) {
        EXPECT_FALSE(runner->applyFeverInput(tumbling % 2 == 0, false));
        feverStep(tumbling % 2 == 0);
        ++tumbling;
    }
    // The tumble plays out once, then flight goes on.
    EXPECT_GT(tumbling, 5);
    EXPECT_LT(tumbling, 300);
    EXPECT_EQ(stateId(), TWLCharacterStateFeverNormal::kStateId);
}

TEST_F(CharacterFeverTest, TheFeverEndSinksOffTheScreenAndDropsBackInFromTheWindowsTop) {
    flyIntoFever();
    for (int i = 0; i < 40; ++i) {
        feverStep(true);
    }
    ASSERT_GT(runner->position->point.y, 150.0f);
    ASSERT_EQ(particleEffects().size(), 1u);

    run.endFever();
    feverStep(false);
    ASSERT_EQ(stateId(), CharacterStateFeverEnd::kStateId);
    EXPECT_EQ(pet.calls.back(), "fever end");
    EXPECT_TRUE(particleEffects().empty()) << "the trail is taken off";
    EXPECT_EQ(runner->currentAnimationCode, 32);
    EXPECT_FALSE(runner->airborne);

    const float windowTop = engine::GEDirector::sharedDirector()->getWinSize().height;
    float lowest = runner->position->point.y;
    bool reentered = false;
    int steps = 0;
    for (; steps < 600 && stateId() == CharacterStateFeverEnd::kStateId; ++steps) {
        const float before = runner->position->point.y;
        feverStep(false);
        const float y = runner->position->point.y;
        lowest = std::min(lowest, y);
        if (y > before + 100.0f) {
            // It drops in from the window's top.
            EXPECT_FLOAT_EQ(y, windowTop);
            reentered = true;
        }
        // Neither the floor nor a fall off the screen stops it on the way.
        EXPECT_NE(stateId(), CharacterStateCrash::kStateId);
    }
    EXPECT_TRUE(reentered);
    // Its picture left the screen by 150 below the bottom, 40 below the floor line.
    EXPECT_LT(lowest, -150.0f - 40.0f - runner->getNode()->getContentSize().height + 10.0f);
    ASSERT_EQ(stateId(), CharacterStateRun::kStateId);
    EXPECT_FLOAT_EQ(runner->position->point.y, 0.0f);
    EXPECT_EQ(pet.calls.back(), "following");
    EXPECT_FLOAT_EQ(runner->gravity, getCharacterTuning().gravity);
    play->setInputLocked(false);
    for (int i = 0; i < 5; ++i) {
        feverStep(false);
    }
    EXPECT_FALSE(runner->airborne);
    EXPECT_EQ(stateId(), CharacterStateRun::kStateId);
}

TEST_F(CharacterFeverTest, LeavingTheFeverEndWithTheMagnetsAuraUpBringsBackTheMagnet) {
    flyIntoFever();
    pet.aura = true;
    run.endFever();
    ASSERT_TRUE(stepUntil(CharacterStateRun::kStateId, 600));
    EXPECT_EQ(pet.calls.back(), "magnetic");
}

}  // namespace
