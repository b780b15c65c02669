#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/runner/RunnerTestSupport.h"
#include "game/course/PlatformRailMover.h"
#include "game/runner/CharacterStateCrash.h"
#include "game/runner/CharacterStateDoubleJump.h"
#include "game/runner/CharacterStateHookFail.h"
#include "game/runner/CharacterStateHookRun.h"
#include "game/runner/CharacterStateHookTry.h"
#include "game/runner/CharacterStateHooknFall.h"
#include "game/runner/CharacterStateJump.h"
#include "game/runner/CharacterStateRevive.h"
#include "game/runner/CharacterStateSlide.h"
#include "game/runner/CharacterStateTripleJump.h"

using namespace VRKLibrary;

namespace {

// The runner's states as the run screen's buttons and the course drive them.
class CharacterStatesTest : public runnertest::RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        makeCourse();
        makeRunner();
        for (int i = 0; i < 5; ++i) {
            step();
        }
    }

    // Steps with the buttons held as given, applied after each step as the
    // run screen does; a change the jump caused lets go of both buttons.
    void hold(bool jump, bool slide, int steps) {
        for (int i = 0; i < steps; ++i) {
            step();
            if (runner->applyInput(jump, slide)) {
                jump = false;
                slide = false;
            }
        }
    }
    // Steps until the state is current; the steps taken, or -1.
    int stepsUntil(int wanted, int limit) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (stateId() == wanted) {
                return i;
            }
        }
        return -1;
    }
    const engine::GERect& box() const { return runner->position->collisionBox; }
};

TEST_F(CharacterStatesTest, TheSlideLastsWhileItsButtonIsHeld) {
    const engine::GERect normal = getCharacterTuning().normalColBox;
    const engine::GERect slide = getCharacterTuning().slideColBox;
    ASSERT_EQ(stateId(), CharacterStateRun::kStateId);
    EXPECT_FALSE(runner->applyInput(false, true));
    step();
    ASSERT_EQ(stateId(), CharacterStateSlide::kStateId);
    EXPECT_EQ(runner->currentAnimationCode, 7);
    EXPECT_EQ(played("Char_Slide_ch01"), 1);
    // The low box, scaled like the runner (1 here).
    EXPECT_FLOAT_EQ(box().size.height, slide.size.height);
    EXPECT_FLOAT_EQ(box().origin.x, slide.origin.x);
    // Held, the slide goes on; the sprite sits 2 points lower.
    hold(false, true, 30);
    EXPECT_EQ(stateId(), CharacterStateSlide::kStateId);
    EXPECT_FLOAT_EQ(runner->getNode()->getPositionY(), runner->position->point.y - 2.0f);
    // Let go, the runner stands up with the slide's end and the normal box.
    hold(false, false, 1);
    step();
    EXPECT_EQ(stateId(), CharacterStateRun::kStateId);
    EXPECT_FLOAT_EQ(box().size.height, normal.size.height);
    EXPECT_EQ(runner->queuedLoopAnimationCode, 1);
}

TEST_F(CharacterStatesTest, AJumpFromASlideLeavesTheSlideFirst) {
    hold(false, true, 2);
    ASSERT_EQ(stateId(), CharacterStateSlide::kStateId);
    ASSERT_TRUE(runner->applyInput(true, true));
    step();
    EXPECT_EQ(stateId(), CharacterStateJump::kStateId);
    EXPECT_EQ(runner->getPreviousState(), CharacterStateSlide::sharedInstance());
    EXPECT_FLOAT_EQ(box().size.height, getCharacterTuning().normalColBox.size.height);
    // The jump's own picture follows the slide's end at once.
    EXPECT_EQ(runner->currentAnimationCode, 4);
    EXPECT_TRUE(runner->airborne);
    EXPECT_EQ(played("Char_Jump_ch01"), 1);
}

TEST_F(CharacterStatesTest, JumpsInTheAirAndTheTripleJumpOfTheAbility) {
    ASSERT_TRUE(runner->applyInput(true, false));
    hold(false, false, 10);
    ASSERT_EQ(stateId(), CharacterStateJump::kStateId);
    // In the air: a double jump with its puff at the runner's feet.
    const engine::GEPoint at = runner->position->point;
    ASSERT_TRUE(runner->applyInput(true, false));
    ASSERT_EQ(batchEffects(TWLCharacter::kEffectDoubleJump).size(), 1u);
    // The puff's picture stands 10 to the right of the point asked for.
    EXPECT_FLOAT_EQ(lastBatchEffect(TWLCharacter::kEffectDoubleJump)->getNode()->getPositionX(), at.x + 10.0f);
    EXPECT_FLOAT_EQ(lastBatchEffect(TWLCharacter::kEffectDoubleJump)->duration, 0.3f);
    step();
    ASSERT_EQ(stateId(), CharacterStateDoubleJump::kStateId);
    EXPECT_EQ(runner->currentAnimationCode, 9);
    EXPECT_FLOAT_EQ(runner->verticalSpeed + getCharacterTuning().gravity * runnertest::kStep,
                    getCharacterTuning().doubleJumpSpeed);
    // Without the ability a third press does nothing.
    EXPECT_FALSE(runner->applyInput(true, false));
    step();
    EXPECT_EQ(stateId(), CharacterStateDoubleJump::kStateId);
    // Falling fast, the fall's picture is next.
    while (runner->verticalSpeed >= -200.0f && runner->airborne) {
        step();
    }
    step();
    EXPECT_EQ(runner->queuedOnceAnimationCode, 11);
    ASSERT_GT(stepsUntil(CharacterStateRun::kStateId, 120), 0);
    // The double jump's end was shown on landing.
    EXPECT_EQ(runner->getPreviousState(), CharacterStateDoubleJump::sharedInstance());

    // With the ability a third jump follows, its puff scaled with the giant.
    setAbility(TWLCharacter::kAbilityTripleJump, 1);
    ASSERT_TRUE(runner->applyInput(true, false));
    hold(false, false, 5);
    ASSERT_TRUE(runner->applyInput(true, false));
    hold(false, false, 5);
    ASSERT_EQ(stateId(), CharacterStateDoubleJump::kStateId);
    runner->giantScale = 1.5f;
    ASSERT_TRUE(runner->applyInput(true, false));
    EXPECT_FLOAT_EQ(lastBatchEffect(TWLCharacter::kEffectDoubleJump)->getNode()->getScaleY(), 1.5f);
    step();
    EXPECT_EQ(stateId(), CharacterStateTripleJump::kStateId);
    EXPECT_FALSE(runner->applyInput(true, false));
}

TEST_F(CharacterStatesTest, TheRailIsCaughtRiddenAndLeftAtItsEnd) {
    // Rail from column 10 (x 600) to its end in column 16 (x 960).
    dropCourse();
    makeCourse({}, {{10, TWLPlatform::kKindRailStart},
                    {11, TWLPlatform::kKindRailMiddle},
                    {12, TWLPlatform::kKindRailMiddle},
                    {13, TWLPlatform::kKindRailMiddle},
                    {14, TWLPlatform::kKindRailMiddle},
                    {15, TWLPlatform::kKindRailMiddle},
                    {16, TWLPlatform::kKindRailEnd}});
    while (runner->position->point.x < 420.0f) {
        step();
    }
    ASSERT_TRUE(runner->applyInput(true, false));
    hold(false, false, 30);
    // In the air with the hook ahead: a leap for it instead of a double jump.
    ASSERT_TRUE(runner->applyInput(true, false));
    step();
    ASSERT_EQ(stateId(), CharacterStateHookTry::kStateId);
    EXPECT_TRUE(batchEffects(TWLCharacter::kEffectDoubleJump).empty());
    const float runSpeed = runner->runSpeed;
    ASSERT_GT(stepsUntil(CharacterStateHookRun::kStateId, 60), 0);
    ASSERT_NE(runner->railMover, nullptr);
    EXPECT_TRUE(runner->railMover->hit);
    EXPECT_FLOAT_EQ(runner->runSpeed, runSpeed * getCharacterTuning().railRunSpeedRate);

    // Riding, the runner rises to the rail's height and stays there; the hook comes along.
    const float limit = getCharacterTuning().railHeightLimit;
    float highest = 0.0f;
    PlatformRailMover* mover = runner->railMover;
    while (stateId() == CharacterStateHookRun::kStateId && runner->position->point.x < 1200.0f) {
        step();
        EXPECT_FALSE(runner->airborne);
        if (runner->railMover != nullptr) {
            EXPECT_FLOAT_EQ(mover->getX(), runner->position->point.x);
        }
        highest = std::max(highest, runner->position->point.y);
    }
    EXPECT_GE(highest, limit);
    EXPECT_LT(highest, limit + getCharacterTuning().railUpSpeed * runnertest::kStep + 0.01f);
    // The rail's end lets go of the runner.
    ASSERT_EQ(stateId(), CharacterStateHooknFall::kStateId);
    EXPECT_EQ(runner->railMover, nullptr);
    EXPECT_FLOAT_EQ(runner->runSpeed, runSpeed);
    EXPECT_GT(runner->position->point.x, 900.0f);
    ASSERT_GT(stepsUntil(CharacterStateRun::kStateId, 120), 0);
    EXPECT_FLOAT_EQ(runner->position->point.y, 0.0f);
}

TEST_F(CharacterStatesTest, AMissedHookFallsBackToTheRun) {
    dropCourse();
    // The hook on the course but far ahead: the leap cannot reach it.
    makeCourse({}, {{20, TWLPlatform::kKindRailStart}});
    while (runner->position->point.x < 750.0f) {
        step();
    }
    ASSERT_NE(course->findPlatform(TWLPlatform::kRailMoverObjectId, TWLPlatform::kRailMoverTag), nullptr);
    ASSERT_TRUE(runner->applyInput(true, false));
    hold(false, false, 30);
    ASSERT_TRUE(runner->applyInput(true, false));
    step();
    ASSERT_EQ(stateId(), CharacterStateHookTry::kStateId);
    // Rising it keeps trying; the fixed step after the frame that turned it
    // downwards (it never got above 300) asks for the fail, which comes a step later.
    int steps = 0;
    int fallingSteps = 0;
    while (stateId() == CharacterStateHookTry::kStateId && steps < 120) {
        fallingSteps += runner->verticalSpeed < 0.0f && runner->position->point.y < 300.0f ? 1 : 0;
        step();
        ++steps;
    }
    EXPECT_EQ(fallingSteps, 2);
    EXPECT_EQ(stateId(), CharacterStateHookFail::kStateId);
    EXPECT_EQ(runner->currentAnimationCode, 13);
    EXPECT_EQ(runner->queuedLoopAnimationCode, 19);
    ASSERT_GT(stepsUntil(CharacterStateRun::kStateId, 120), 0);
    EXPECT_EQ(runner->getPreviousState(), CharacterStateHookFail::sharedInstance());
}

TEST_F(CharacterStatesTest, ACrashForgetsTheStatesAskedForBeforeIt) {
    runner->changeState(CharacterStateJump::sharedInstance());
    runner->changeState(CharacterStateSlide::sharedInstance());
    runner->changeState(CharacterStateCrash::sharedInstance());
    runner->changeState(CharacterStateRevive::sharedInstance());
    ASSERT_EQ(runner->getQueuedStateCount(), 2u);
    step();
    EXPECT_EQ(stateId(), CharacterStateCrash::kStateId);
    EXPECT_EQ(runner->currentAnimationCode, 20);
    EXPECT_EQ(runner->queuedLoopAnimationCode, 21);
    // Down, no button changes anything; the revive was asked for and comes next.
    EXPECT_FALSE(runner->applyInput(true, true));
    step();
    EXPECT_EQ(stateId(), CharacterStateRevive::kStateId);
    EXPECT_EQ(runner->getQueuedStateCount(), 0u);
}

}  // namespace
