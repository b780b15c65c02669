/*
 * Drives the shared director one frame per mainLoop call, with a fake clock the fixture moves by
 * hand. The tests pin down frame order: actions, then per-frame updates by priority, scene
 * switches after the scheduler, and the autorelease pool drained at each frame's end. Further
 * tests cover delta time, pause and resume, stopped animation, the draw counter, purging and the
 * vertical flip of convertToGL. Logging scenes, nodes and actions append to a shared string log,
 * and DeathRecorder tags record the order of destruction.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/GEAction.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEDisplayLinkDirector.h"
#include "engine/core/GEDrawCounter.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScene.h"
#include "tests/engine/core/DeathRecorder.h"
#include "tests/engine/core/HandDrivenDirector.h"
#include "tests/engine/core/LoggingScene.h"

using namespace engine;
using enginetest::DeathRecorder;
using enginetest::LoggingScene;

namespace {

// A scene that logs its life: scene callbacks and its destruction.
LoggingScene* loggingScene(const std::string& name, std::vector<std::string>* log) {
    return LoggingScene::create(name, log, true);
}

// Logs its name on every per-frame update.
class UpdatingNode : public GENode {
public:
    UpdatingNode(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}
    void update(float) override { m_log->push_back(m_name); }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

class LoggingAction : public GEAction {
public:
    explicit LoggingAction(std::vector<std::string>* log) : m_log(log) {}
    void step(float) override { m_log->push_back("action"); }
    // Never done, so the action is stepped every frame.
    bool isDone() override { return false; }

private:
    std::vector<std::string>* m_log;
};

// Every test gets its own scheduler and action manager and a clock it moves by hand.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = GEDirector::sharedDirector();
        enginetest::driveDirectorByHand(director, &clock);
    }

    void TearDown() override {
        enginetest::endHandDrivenDirector(director);
    }

    // Adds the time and carries whole seconds out of the microseconds: from 1000 s, 1 s 500000 µs
    // and then 0 s 600000 µs reach 1002.1 s. Negative seconds step the clock back.
    void advance(long seconds, long microseconds = 0) {
        clock.tv_sec += seconds;
        clock.tv_usec += microseconds;
        if (clock.tv_usec >= 1000000) {
            clock.tv_sec += clock.tv_usec / 1000000;
            clock.tv_usec %= 1000000;
        }
    }

    GEDirector* director = nullptr;
    // Starts well above zero, so a two-second step back stays positive.
    GETimeValue clock{1000, 0};
    std::vector<std::string> log;
};

TEST_F(DirectorTest, ActionsThenPerFrameUpdatesByPriorityOnceTheSceneRuns) {
    GEScene* scene = GEScene::create();
    const struct {
        const char* name;
        int priority;
    } targets[] = {{"p5", 5}, {"p-3", -3}, {"p0", 0}, {"p0 later", 0}, {"min+1", INT_MIN + 1}};
    for (const auto& target : targets) {
        auto* node = new UpdatingNode(target.name, &log);
        scene->addChild(node);
        node->scheduleUpdateWithPriority(target.priority);
        node->release();
    }
    auto* action = new LoggingAction(&log);
    scene->runAction(action);
    action->release();

    director->runWithScene(scene);
    director->mainLoop();
    // The scheduler runs before the switch: nothing had entered yet.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(director->getRunningScene(), scene);

    advance(0, 16667);
    director->mainLoop();
    // On the second frame the action steps first, then updates run from the lowest priority up.
    EXPECT_EQ(log, (std::vector<std::string>{"action", "min+1", "p-3", "p0", "p0 later", "p5"}));
}

TEST_F(DirectorTest, ASceneReplacedBeforeTheFirstFrameIsNeverEntered) {
    director->runWithScene(loggingScene("first", &log));
    director->replaceScene(loggingScene("second", &log));
    // Neither call sets a running scene before the first frame.
    EXPECT_EQ(director->getRunningScene(), nullptr);
    director->mainLoop();
    // The frame enters only the last scene, and the first, never entered, dies after the second
    // scene's callbacks.
    EXPECT_EQ(log, (std::vector<std::string>{"enter second", "finished second", "dead first"}));
}

TEST_F(DirectorTest, ReplacingTwiceBeforeAFrameRunsOnlyTheLastScene) {
    director->runWithScene(loggingScene("a", &log));
    director->mainLoop();
    log.clear();
    director->replaceScene(loggingScene("b", &log));
    director->replaceScene(loggingScene("c", &log));
    EXPECT_EQ(log, std::vector<std::string>{});  // b is still in the frame's pool
    director->mainLoop();
    // a gets exit and cleanup because it was replaced, c is the scene entered, and b dies only
    // when the frame's pool drains, after c's callbacks.
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "cleanup a", "dead a", "enter c", "finished c", "dead b"}));
}

TEST_F(DirectorTest, RunWithSceneSendsNoCleanupToTheSceneItReplaces) {
    director->runWithScene(loggingScene("a", &log));
    director->mainLoop();
    // A second run pushes; the switch then exits the old scene without cleanup.
    director->runWithScene(loggingScene("b", &log));
    log.clear();
    director->mainLoop();
    // No cleanup and no death for a within this frame.
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "enter b", "finished b"}));
}

TEST_F(DirectorTest, AutoreleasedObjectsDieAtTheEndOfTheirFrame) {
    std::vector<int> deaths;
    struct Spawner : GENode {
        std::vector<int>* deaths = nullptr;
        bool seenAliveInDraw = false;
        // A fresh recorder is autoreleased on each update; the first frame makes none because the
        // scene is not yet running.
        void update(float) override { (new DeathRecorder(1, deaths))->autorelease(); }
        void draw() override { seenAliveInDraw = deaths->empty(); }
    };
    GEScene* scene = GEScene::create();
    auto* spawner = new Spawner();
    spawner->deaths = &deaths;
    scene->addChild(spawner);
    spawner->scheduleUpdate();
    spawner->release();
    director->runWithScene(scene);
    director->mainLoop();
    EXPECT_TRUE(deaths.empty());

    director->mainLoop();
    // The second frame's recorder survives its draw and dies only once that frame ends.
    EXPECT_TRUE(spawner->seenAliveInDraw);
    EXPECT_EQ(deaths, std::vector<int>{1});
}

TEST_F(DirectorTest, DeltaTimeFollowsTheClockWithoutAClampAndNeverGoesNegative) {
    director->runWithScene(GEScene::create());
    const struct {
        const char* name;
        long seconds;
        long microseconds;
        float expected;
    } frames[] = {
        {"one refresh", 0, 16667, 0.016667f},
        {"a 3 s stall", 3, 0, 3.0f},
        {"microseconds carry", 1, 500000, 1.5f},
        {"clock steps back", -2, 0, 0.0f},
        {"no time at all", 0, 0, 0.0f},
    };
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.name);
        // Frames build on each other: the step back leaves the clock behind the last frame, and
        // delta time floors that at 0 rather than going negative, while the 3 s stall passes
        // through unclamped.
        advance(frame.seconds, frame.microseconds);
        director->mainLoop();
        EXPECT_NEAR(director->getDeltaTime(), frame.expected, 1e-5f);
    }
}

TEST_F(DirectorTest, PauseKeepsDrawingWithoutUpdatesAndResumeRestoresTheInterval) {
    GEScene* scene = GEScene::create();
    auto* node = new UpdatingNode("tick", &log);
    scene->addChild(node);
    node->scheduleUpdate();
    node->release();
    director->runWithScene(scene);
    director->mainLoop();
    const double interval = director->getAnimationInterval();

    director->pause();
    // A repeated pause must not overwrite the saved interval, which the resume check below relies
    // on.
    director->pause();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 0.25);
    const unsigned int frames = director->getTotalFrames();
    advance(1);
    // A paused frame still counts and draws but runs no updates.
    director->mainLoop();
    EXPECT_EQ(director->getTotalFrames(), frames + 1);
    EXPECT_TRUE(log.empty());

    advance(5);
    director->resume();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), interval);
    advance(0, 20000);
    director->mainLoop();
    // Timing restarted at the resume: the pause is not one long frame.
    EXPECT_NEAR(director->getDeltaTime(), 0.02f, 1e-5f);
    EXPECT_EQ(log, std::vector<std::string>{"tick"});
}

TEST_F(DirectorTest, StoppedAnimationSkipsFramesAndKeepsThePoolUntilItRestarts) {
    std::vector<int> deaths;
    director->runWithScene(GEScene::create());
    director->mainLoop();
    director->stopAnimation();
    (new DeathRecorder(7, &deaths))->autorelease();
    const unsigned int frames = director->getTotalFrames();
    // With animation stopped the loop skips the whole frame, with no frame count and no pool
    // drain, so recorder 7 lives until the frame after startAnimation.
    director->mainLoop();
    EXPECT_EQ(director->getTotalFrames(), frames);
    EXPECT_TRUE(deaths.empty());

    director->startAnimation();
    director->mainLoop();
    EXPECT_EQ(director->getTotalFrames(), frames + 1);
    EXPECT_EQ(deaths, std::vector<int>{7});
}

TEST_F(DirectorTest, StatisticsResetTheDrawCounterEveryFrameEvenWithoutLabels) {
    struct Drawing : GENode {
        void draw() override { incrementNumberOfDraws(3); }
    };
    GEScene* scene = GEScene::create();
    auto* node = new Drawing();
    scene->addChild(node);
    node->release();
    director->runWithScene(scene);

    resetNumberOfDraws();
    director->mainLoop();
    // Without statistics the counter keeps this frame's 3 draws; with them on, the frame ends with
    // it reset to 0.
    EXPECT_EQ(getNumberOfDraws(), 3u);

    director->setDisplayStats(true);
    director->mainLoop();
    EXPECT_EQ(getNumberOfDraws(), 0u);
    director->setDisplayStats(false);
    // The counter is global, so it is cleared for the tests that follow.
    resetNumberOfDraws();
}

TEST_F(DirectorTest, PurgeExitsAndCleansTheRunningSceneAndStopsTheLoop) {
    director->runWithScene(loggingScene("a", &log));
    director->mainLoop();
    // Pops the current pool before the purge, so the scene's end is expected inside purgeDirector:
    // exit, cleanup, then destruction, with the director left invalid.
    GEPoolManager::sharedPoolManager()->pop();
    log.clear();
    director->purgeDirector();
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "cleanup a", "dead a"}));
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_TRUE(static_cast<GEDisplayLinkDirector*>(director)->isInvalid());
}

TEST_F(DirectorTest, ConvertToGLFlipsTheVerticalAxisAndScenesTakeTheWindowSize) {
    const GESize size = director->getWinSize();
    const GEPoint gl = director->convertToGL(GEPoint(3, 4));
    EXPECT_FLOAT_EQ(gl.x, 3.0f);
    // The y axis is flipped against the window height: (3, 4) becomes (3, height − 4).
    EXPECT_FLOAT_EQ(gl.y, size.height - 4.0f);
    GEScene* scene = GEScene::create();
    // A new scene takes the window size and ignores its anchor point for positioning.
    EXPECT_TRUE(scene->getContentSize().equals(size));
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
}

}  // namespace
