#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/runner/RunnerTestSupport.h"
#include "engine/core/GEActionManager.h"
#include "engine/core/GEScheduler.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GESprite.h"
#include "game/runner/EffectFeverEnd.h"
#include "game/runner/EffectFeverEndDelegate.h"
#include "game/runner/EffectFeverEnter.h"
#include "game/runner/EffectFeverEnterDelegate.h"

using engine::GEPoint;
using namespace VRKLibrary;

namespace {

// The run screen as both fever effects report to it: each step with the
// manager step at which it came.
class StepLog : public EffectFeverEnterDelegate, public EffectFeverEndDelegate {
public:
    void onFeverEnterStep(int step) override { steps.emplace_back(step, now); }
    void onFeverEndStep(int step) override { steps.emplace_back(step, now); }

    std::vector<int> stepsOnly() const {
        std::vector<int> only;
        for (const auto& [step, at] : steps) {
            only.push_back(step);
        }
        return only;
    }

    int now = 0;
    std::vector<std::pair<int, int>> steps;
};

// Both fever effects in the normal effect manager, following a stand-in for
// the runner's picture (40 x 48 points, standing on its position) in a world
// that the camera has moved up by 40 points.
class FeverEffectTest : public runnertest::RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // Timelines run with the director's clock, as in the game (an earlier test's purge unscheduled them).
        director->getScheduler()->scheduleUpdateForTarget(director->getActionManager(),
                                                          engine::GEScheduler::kPrioritySystem, false);
        manager = TWLNormalEffectManager::sharedManager();
        world->setPosition(GEPoint(0.0f, 40.0f));
        world->addChild(manager->getNode());
        runnerPicture = engine::GENode::create();
        runnerPicture->setContentSize(engine::GESize(40.0f, 48.0f));
        runnerPicture->setAnchorPoint(GEPoint(0.5f, 0.0f));
        runnerPicture->setPosition(GEPoint(100.0f, 0.0f));
        world->addChild(runnerPicture);
        manager->targetNode = runnerPicture;
    }

    void stepManager(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            log.now += 1;
            manager->fixedUpdate(runnertest::kStep);
            director->getScheduler()->update(runnertest::kStep);
        }
    }
    void moveRunnerTo(float y) { runnerPicture->setPositionY(y); }

    TWLNormalEffectManager* manager = nullptr;
    engine::GENode* runnerPicture = nullptr;
    StepLog log;
};

TEST_F(FeverEffectTest, TheBannerReportsItsLastTwoStepsAsItsTimelinesEndAndThenGoes) {
    auto* banner = dynamic_cast<EffectFeverEnter*>(manager->addEffect(32, runnerPicture->getPosition(), -1.0f));
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->animationManager, nullptr) << "fever.gebi was not read";
    EXPECT_TRUE(banner->endless);
    EXPECT_TRUE(banner->frameUpdateEnabled);
    EXPECT_EQ(runnertest::childCount(banner->getNode()), 1u);
    // The run screen becomes its delegate after it was made: step 1 has gone by.
    banner->delegate = &log;
    stepManager();
    EXPECT_TRUE(log.steps.empty());
    // It keeps a quarter of the runner's height above the runner.
    EXPECT_TRUE(banner->getNode()->getPosition().equals(GEPoint(100.0f, 12.0f)));
    moveRunnerTo(30.0f);
    stepManager();
    EXPECT_TRUE(banner->getNode()->getPosition().equals(GEPoint(100.0f, 42.0f)));

    for (int i = 0; i < 200 && !banner->finished; ++i) {
        stepManager();
    }
    ASSERT_EQ(log.stepsOnly(), (std::vector<int>{2, 3}));
    // "Fever_start" lasts 1.0 s and "Fever_end" 0.6 s; each step comes at the frame after.
    EXPECT_NEAR(log.steps[0].second, 61, 2);
    EXPECT_NEAR(log.steps[1].second - log.steps[0].second, 36, 2);
    EXPECT_TRUE(banner->finished);
    stepManager();
    EXPECT_TRUE(manager->objects.empty());
}

TEST_F(FeverEffectTest, WithoutADelegateTheBannerStillRunsToItsEnd) {
    TWLEffect* banner = manager->addEffect(32, GEPoint(0.0f, 0.0f), -1.0f);
    ASSERT_NE(banner, nullptr);
    for (int i = 0; i < 200 && !manager->objects.empty(); ++i) {
        stepManager();
    }
    EXPECT_TRUE(manager->objects.empty());
    // A timeline reported under another name changes nothing.
    auto* other = dynamic_cast<EffectFeverEnter*>(manager->addEffect(32, GEPoint(0.0f, 0.0f), -1.0f));
    other->onSequenceFinished("Fever_loading");
    other->onSequenceFinished(nullptr);
    stepManager();
    EXPECT_EQ(other->step, 0);
}

TEST_F(FeverEffectTest, TheShadeDeepensAsTheRunnerSinksAndLightensAsItComesDown) {
    // A white screen under the shade shows how dark the shade is.
    engine::GESprite* backdrop = engine::GESprite::createWithSpriteFrame(coursetest::solidFrame(8, 8));
    backdrop->setAnchorPoint(GEPoint(0.0f, 0.0f));
    backdrop->setScale(100.0f);
    scene->addChild(backdrop, -1);

    auto* dark = dynamic_cast<EffectFeverEnd*>(manager->addEffect(33, runnerPicture->getPosition(), -1.0f));
    ASSERT_NE(dark, nullptr);
    ASSERT_NE(dark->shade, nullptr);
    EXPECT_EQ(dark->step, 0);
    dark->delegate = &log;
    stepManager();
    EXPECT_EQ(log.stepsOnly(), std::vector<int>{1});
    EXPECT_EQ(dark->shade->getOpacity(), 0);
    EXPECT_FLOAT_EQ(dark->startTop, 48.0f);

    // Sinking: dark from the moment its top is 50 points above the screen's bottom.
    struct Sinking {
        float y;
        int opacity;
    };
    for (const Sinking& s : {Sinking{0.0f, 0}, Sinking{-20.0f, 67}, Sinking{-40.0f, 201}, Sinking{-60.0f, 255}}) {
        moveRunnerTo(s.y);
        stepManager();
        EXPECT_NEAR(dark->shade->getOpacity(), s.opacity, 1) << s.y;
    }
    drawFrame();
    EXPECT_LT(pixelAt(10.0f, 10.0f).brightness(), 10);
    EXPECT_LT(pixelAt(470.0f, 310.0f).brightness(), 10);
    // Below the screen for as long as it takes: still step 1.
    stepManager(300);
    EXPECT_EQ(dark->step, 1);
    EXPECT_FALSE(dark->finished);

    const float top = engine::GEDirector::sharedDirector()->getWinSize().height;
    moveRunnerTo(top);
    stepManager();
    EXPECT_EQ(log.stepsOnly(), (std::vector<int>{1, 2}));
    moveRunnerTo(top);
    stepManager();
    EXPECT_EQ(dark->shade->getOpacity(), 255);
    moveRunnerTo(top / 2.0f);
    stepManager();
    EXPECT_EQ(dark->shade->getOpacity(), 127);
    drawFrame();
    const coursetest::Pixel half = pixelAt(240.0f, 160.0f);
    EXPECT_NEAR(half.r, 128, 6) << half;
    EXPECT_NEAR(half.b, 128, 6) << half;

    moveRunnerTo(9.0f);
    stepManager();
    EXPECT_EQ(log.stepsOnly(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(dark->finished);
    stepManager();
    EXPECT_TRUE(manager->objects.empty());
}

}  // namespace
