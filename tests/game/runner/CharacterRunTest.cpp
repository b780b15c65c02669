#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/game/runner/RunnerTestSupport.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/runner/CharacterBuffInvincibleBoost.h"
#include "game/runner/CharacterStateCrash.h"
#include "game/runner/CharacterStateJump.h"
#include "game/runner/CharacterStateRevive.h"
#include "game/runner/CharacterStateSlide.h"
#include "tests/support/GameState.h"

using namespace VRKLibrary;

namespace {

// The runner over the course at 60 steps a second, as the run screen drives it.
class CharacterRunTest : public runnertest::RunnerTest {
protected:
    // Steps until the runner stands on the floor in the run state (at most the limit).
    int runUntilRunning(int limit) {
        for (int i = 0; i < limit; ++i) {
            step();
            if (stateId() == CharacterStateRun::kStateId && !runner->airborne) {
                return i + 1;
            }
        }
        return -1;
    }
};

TEST_F(CharacterRunTest, APlainJumpLandsAfterOneSecondAnd300PointsFurther) {
    makeCourse();
    makeRunner();
    ASSERT_GT(runUntilRunning(5), 0);
    for (int i = 0; i < 30; ++i) {
        step();
    }
    ASSERT_EQ(stateId(), CharacterStateRun::kStateId);
    EXPECT_FLOAT_EQ(runner->position->point.y, 0.0f);

    // The button: the jump state begins at the next step, whose frame is the jump's first.
    ASSERT_TRUE(runner->applyInput(true, false));
    const float takeOffX = runner->position->point.x;
    step();
    ASSERT_EQ(stateId(), CharacterStateJump::kStateId);
    float highest = runner->position->point.y;
    int steps = 1;
    while (runner->airborne && steps < 120) {
        step();
        ++steps;
        highest = std::max(highest, runner->position->point.y);
    }
    EXPECT_EQ(steps, 60);
    EXPECT_NEAR(runner->position->point.x - takeOffX, 300.0f, 300.0f / 60.0f);
    EXPECT_FLOAT_EQ(runner->position->point.y, 0.0f);
    EXPECT_NEAR(highest, 150.0f, 0.5f);
    // Landing asks for the run state; the next step is in it.
    step();
    EXPECT_EQ(stateId(), CharacterStateRun::kStateId);
    EXPECT_FALSE(runner->airborne);
}

TEST_F(CharacterRunTest, FallingIntoAHoleAndMeetingTheNextFloorCrashesTheRunner) {
    // Column 10 (x 570 to 630) is missing.
    makeCourse({10});
    makeRunner();
    ASSERT_EQ(play->getEnergy(), 1);
    ASSERT_EQ(shieldStacks(), 1);
    float crashX = 0.0f;
    bool fell = false;
    for (int i = 0; i < 240 && stateId() != CharacterStateCrash::kStateId; ++i) {
        step();
        fell = fell || runner->position->point.y < 0.0f;
        crashX = runner->position->point.x;
    }
    ASSERT_TRUE(fell);
    ASSERT_EQ(stateId(), CharacterStateCrash::kStateId);
    // The side of the floor after the hole: no shield may stop it.
    EXPECT_GE(crashX, 630.0f);
    EXPECT_LT(crashX, 640.0f);
    EXPECT_EQ(play->getEnergy(), 0);
    EXPECT_EQ(shieldStacks(), 1);
    EXPECT_EQ(played("SoundEff_CrashWithBody"), 1);
    EXPECT_FALSE(runner->immortal);

    // Down, the runner moves no further and keeps falling.
    const float stoppedX = runner->position->point.x;
    const float fallingY = runner->position->point.y;
    for (int i = 0; i < 10; ++i) {
        step();
    }
    EXPECT_FLOAT_EQ(runner->position->point.x, stoppedX);
    EXPECT_LT(runner->position->point.y, fallingY);
    EXPECT_EQ(stateId(), CharacterStateCrash::kStateId);
}

TEST_F(CharacterRunTest, ABoostingOrImmortalRunnerRunsOverTheHole) {
    for (bool boost : {true, false}) {
        SCOPED_TRACE(boost ? "boost" : "immortal");
        makeCourse({10});
        makeRunner();
        if (boost) {
            runner->buffManager->addBuff(std::make_unique<CharacterBuffInvincibleBoost>(10.0f));
        } else {
            runner->startImmortality(10.0f);
        }
        for (int i = 0; i < 180; ++i) {
            step();
            ASSERT_GE(runner->position->point.y, 0.0f) << "step " << i;
        }
        EXPECT_GT(runner->position->point.x, 700.0f);
        EXPECT_EQ(stateId(), CharacterStateRun::kStateId);
        dropCourse();
        dropRunner();
    }
}

TEST_F(CharacterRunTest, TwoShieldsTakeTwoHitsEachFollowedByImmortality) {
    setAbility(TWLCharacter::kAbilityStartShields, 1);
    // Spikes in columns 6 and 8 (the second is met while immortal), 16 and 30.
    makeCourse({}, {{6, TWLPlatform::kKindSmallSpike},
                    {8, TWLPlatform::kKindSmallSpike},
                    {16, TWLPlatform::kKindSmallSpike},
                    {30, TWLPlatform::kKindSmallSpike}});
    makeRunner();
    ASSERT_EQ(shieldStacks(), 2);
    ASSERT_EQ(play->getShieldCount(), 2);
    ASSERT_FLOAT_EQ(getCharacterTuning().crashImmortalTime, 1.5f);

    struct Hit {
        int column;
        int step;
        int shields;
        int energy;
        bool immortal;
    };
    std::vector<Hit> hits;
    std::vector<int> immortalSteps;
    int immortalRun = 0;
    for (int i = 0; i < 60 * 8 && stateId() != CharacterStateCrash::kStateId; ++i) {
        step();
        for (VRKObject* object : course->objects) {
            auto* spike = static_cast<TWLPlatform*>(object);
            const int column = static_cast<int>(std::lround(spike->getX() / 60.0f));
            const bool known = std::any_of(hits.begin(), hits.end(), [&](const Hit& hit) { return hit.column == column; });
            if (spike->kind == TWLPlatform::kKindSmallSpike && spike->hit && !known) {
                hits.push_back({column, i, shieldStacks(), play->getEnergy(), runner->immortal});
            }
        }
        if (runner->immortal) {
            ++immortalRun;
        } else if (immortalRun > 0) {
            immortalSteps.push_back(immortalRun);
            immortalRun = 0;
        }
    }
    ASSERT_EQ(hits.size(), 3u);
    // Each shield takes one hit and gives the immortal time.
    EXPECT_EQ(hits[0].column, 6);
    EXPECT_EQ(hits[0].shields, 1);
    EXPECT_TRUE(hits[0].immortal);
    EXPECT_EQ(hits[1].column, 16);
    EXPECT_EQ(hits[1].shields, 0);
    EXPECT_TRUE(hits[1].immortal);
    EXPECT_EQ(hits[1].energy, 1);
    EXPECT_EQ(played("SoundEff_CrashWithShield"), 2);
    // 1.5 s: from the hit's step, 90 steps of 1/60 s reach it (within the
    // rounding of their sum), the next one finds it over, the one after ends it.
    ASSERT_EQ(immortalSteps.size(), 2u);
    EXPECT_NEAR(immortalSteps[0], 91, 1);
    EXPECT_EQ(immortalSteps[1], immortalSteps[0]);
    // The shield buff is gone with its last stack: the third spike costs the energy.
    EXPECT_EQ(play->getShieldCount(), 0);
    EXPECT_EQ(hits[2].column, 30);
    EXPECT_EQ(hits[2].energy, 0);
    EXPECT_EQ(stateId(), CharacterStateCrash::kStateId);
}

TEST_F(CharacterRunTest, EachCostlyHitHalvesTheComboSpeedBonus) {
    makeCourse({}, {{6, TWLPlatform::kKindSmallSpike},
                    {16, TWLPlatform::kKindSmallSpike},
                    {30, TWLPlatform::kKindSmallSpike}});
    makeRunner();
    // No shield, three energy.
    runner->clearBuffs();
    play->addMaxEnergy(2, true);
    ASSERT_EQ(play->getEnergy(), 3);
    runner->comboSpeedFactor = 3.0f;

    std::vector<float> factors;
    std::vector<int> energies;
    float seen = runner->comboSpeedFactor;
    for (int i = 0; i < 60 * 8 && stateId() != CharacterStateCrash::kStateId; ++i) {
        step();
        if (runner->comboSpeedFactor != seen) {
            seen = runner->comboSpeedFactor;
            factors.push_back(seen);
            energies.push_back(play->getEnergy());
        }
    }
    EXPECT_EQ(factors, (std::vector<float>{2.0f, 1.5f, 1.25f}));
    EXPECT_EQ(energies, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(stateId(), CharacterStateCrash::kStateId);
    // Hits that cost energy but leave some knock the spike aside with the shield sound.
    EXPECT_EQ(played("SoundEff_CrashWithShield"), 2);
    EXPECT_EQ(played("SoundEff_CrashWithBody"), 1);
}

TEST_F(CharacterRunTest, TheGiantGrowsToTwiceItsSizeInHalfASecond) {
    makeCourse();
    makeRunner();
    ASSERT_GT(runUntilRunning(5), 0);
    const engine::GERect normalBox = runner->position->collisionBox;
    runner->onGiganticJelly(0);
    EXPECT_TRUE(runner->giant);
    // At content scale 2 the names are the large ones already: the size stays 1, the picture grows.
    EXPECT_EQ(TWLCharacter::currentNames()->getSizeFactor(), 1);
    std::vector<float> sizes;
    for (int i = 0; i < 32; ++i) {
        step();
        sizes.push_back(runner->giantScale);
    }
    EXPECT_LT(sizes[28], 2.0f);
    EXPECT_FLOAT_EQ(sizes[29], 2.0f);
    EXPECT_FLOAT_EQ(sizes[31], 2.0f);
    EXPECT_NEAR(sizes[14], 1.5f, 0.001f);
    EXPECT_FLOAT_EQ(runner->getNode()->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(runner->position->collisionBox.size.width, 2.0f * normalBox.size.width);
    EXPECT_FLOAT_EQ(runner->position->collisionBox.size.height, 2.0f * normalBox.size.height);
    EXPECT_EQ(played("SoundEff_item04_Start"), 1);

    // The giant jumps with its own sound and lands with a thump.
    ASSERT_TRUE(runner->applyInput(true, false));
    ASSERT_GT(runUntilRunning(120), 0);
    EXPECT_EQ(played("Char_Jump_Gigantic"), 1);
    EXPECT_EQ(played("Char_Land_Gigantic"), 1);
}

TEST_F(CharacterRunTest, AtContentScale1TheGiantTakesTheLargeNamesAndGrowsInAQuarterSecond) {
    TWLAppConfig::setEnableRetinaDisplay(false, false, false);
    ASSERT_FLOAT_EQ(TWLAppConfig::getContentScale(), 1.0f);
    makeCourse();
    makeRunner();
    ASSERT_GT(runUntilRunning(5), 0);
    for (int i = 0; i < 10; ++i) {
        step();
    }
    ASSERT_EQ(runner->getSprite()->animationName, "ch01_112");
    const int frame = runner->getSprite()->frameIndex;
    runner->onGiganticJelly(0);
    // The same motion, now in the large frames, drawn at half scale to begin with.
    EXPECT_EQ(runner->getSprite()->animationName, "ch01x2_112");
    EXPECT_EQ(runner->getSprite()->frameIndex, frame);
    int steps = 0;
    while (runner->giantScale < 2.0f && steps < 60) {
        step();
        ++steps;
    }
    EXPECT_EQ(steps, 15);
    EXPECT_FLOAT_EQ(runner->getNode()->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(runner->position->scaleY, 2.0f);

    // The giant size over, it shrinks back in the normal names and is immortal for 2 s.
    runner->buffManager->findBuff(TWLCharacterBuff::kGigantic)->finished = true;
    // The step that ends the size shrinks it too.
    step();
    EXPECT_FALSE(runner->giant);
    EXPECT_TRUE(runner->immortal);
    EXPECT_EQ(runner->getSprite()->animationName.rfind("ch01_1", 0), 0u) << runner->getSprite()->animationName;
    EXPECT_LT(runner->giantScale, 2.0f);
    steps = 1;
    while (runner->giantScale > 1.0f && steps < 60) {
        step();
        ++steps;
    }
    EXPECT_EQ(steps, 30);
}

TEST_F(CharacterRunTest, TheNamesOfTheRunnerFollowTheContentScale) {
    makeRunner();
    EXPECT_EQ(TWLCharacter::currentNames()->getName(1), "ch01x2_112");
    dropRunner();
    testsupport::forgetSingletons<TWLCharAniNameContainerManager>();
    TWLAppConfig::setEnableRetinaDisplay(false, false, false);
    makeRunner();
    EXPECT_EQ(TWLCharacter::currentNames()->getName(1), "ch01_112");
    // The first fixed step enters the run state and starts its loop.
    EXPECT_EQ(runner->getSprite()->animation, nullptr);
    step();
    EXPECT_EQ(runner->getSprite()->animationName, "ch01_112");
    EXPECT_EQ(runner->currentAnimationCode, 1);
}

TEST_F(CharacterRunTest, ARevivedRunnerShowsItsCodesForASecondAndAHalfAndRunsOnImmortal) {
    makeCourse({}, {{6, TWLPlatform::kKindSmallSpike}});
    makeRunner();
    runner->clearBuffs();
    setAbility(TWLCharacter::kAbilityRescueEnergy, 500);
    play->addMaxEnergy(2, false);
    ASSERT_EQ(play->getMaxEnergy(), 3);
    for (int i = 0; i < 240 && stateId() != CharacterStateCrash::kStateId; ++i) {
        step();
    }
    ASSERT_EQ(stateId(), CharacterStateCrash::kStateId);
    ASSERT_EQ(play->getEnergy(), 0);

    // The run screen's energy rescue.
    runner->changeState(CharacterStateRevive::sharedInstance());
    std::vector<int> codes;
    int energyAt = -1;
    for (int i = 0; i < 120 && !(stateId() == CharacterStateRun::kStateId && !codes.empty()); ++i) {
        step();
        if (stateId() == CharacterStateRevive::kStateId) {
            codes.push_back(runner->currentAnimationCode);
            if (energyAt < 0 && play->getEnergy() > 0) {
                energyAt = static_cast<int>(codes.size());
            }
        }
    }
    // Code 22 until the first second is over at the 60th step, then 23 and
    // its loop 24 until half a second more is over 29 steps later: the run
    // state follows at the step after, 1.5 s after the revive began.
    ASSERT_EQ(codes.size(), 89u);
    EXPECT_EQ(std::count(codes.begin(), codes.begin() + 59, 22), 59);
    EXPECT_EQ(codes[59], 23);
    for (std::size_t i = 60; i < codes.size(); ++i) {
        EXPECT_TRUE(codes[i] == 23 || codes[i] == 24) << i << ": " << codes[i];
    }
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 24) > 0, true);
    // Half of a maximum of 3 is 1.5: one whole unit.
    EXPECT_EQ(energyAt, 60);
    EXPECT_EQ(play->getEnergy(), 1);
    EXPECT_EQ(stateId(), CharacterStateRun::kStateId);
    EXPECT_TRUE(runner->immortal);
}

}  // namespace
