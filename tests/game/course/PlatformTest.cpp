/*
 * Tests platform kinds made on their own, without the manager. It covers placement and boxes from
 * the shipped tuning, hit checks against the fixture's runner, the actions run when a runner
 * strikes an obstacle, tutorial triggers, the hook's rope, and the lines and drift of fire balls.
 * SetUp loads the tables once. retune rewrites a single value in the shipped InnerSystemConfig and
 * reloads it; tests that depend on the jelly line count call it, then loadJellyTuning, before
 * making fire balls. Most platforms are made with null frames because the checks need no pictures.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/game/course/CourseRunFixture.h"
#include "engine/core/GEActionManager.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDirector.h"
#include "game/course/PlatformFeverBlock.h"
#include "game/course/PlatformFireBall.h"
#include "game/course/PlatformFloor.h"
#include "game/course/PlatformLargeSpike.h"
#include "game/course/PlatformRailEnd.h"
#include "game/course/PlatformRailMiddle.h"
#include "game/course/PlatformRailMover.h"
#include "game/course/PlatformRailStart.h"
#include "game/course/PlatformSlide.h"
#include "game/course/PlatformSmallSpike.h"
#include "game/foundation/VRKGESprite.h"

using coursetest::loggedLines;
using engine::GEPoint;
using engine::GERect;
using namespace VRKLibrary;

namespace {

// The world box of a platform: left, bottom, width, height.
GERect worldBox(const TWLPlatform& platform) {
    // The collision box's origin is relative to the platform's point; a floor at x 120 with box
    // origin (-30, -60) gives a world box starting at (90, -60).
    const VRKBasePosition& at = *platform.position;
    return GERect(at.point.x + at.collisionBox.origin.x, at.point.y + at.collisionBox.origin.y,
                  at.collisionBox.size.width, at.collisionBox.size.height);
}

class PlatformTest : public coursetest::CourseRunTest {
protected:
    void SetUp() override {
        CourseRunTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        loadTables();
    }

    // The shipped tuning with one single value changed, read again.
    void retune(const std::string& entry, const std::string& value) {
        std::string tuning = testsupport::readFileText(std::string(GE_RESOURCE_ROOT) + "/default/InnerSystemConfig.vkj");
        // Matches the entry's whole braced object, up to the first closing brace.
        const std::regex pattern("\"" + entry + "\": \\{\"Value_1\": [^}]*\\}");
        // Fails here if the entry is not found.
        ASSERT_TRUE(std::regex_search(tuning, pattern)) << entry;
        // The braced object is replaced by one holding only Value_1, so any other keys it had are
        // dropped.
        tuning = std::regex_replace(tuning, pattern, "\"" + entry + "\": {\"Value_1\": " + value + "}");
        replaceFile("InnerSystemConfig.vkj", tuning);
        // Reloads the tuning so later code reads the new value.
        TWLInnerSystemConfig::getInstance()->loadData(true);
    }

    // Steps the running actions of every node by dt.
    static void runActions(float dt) { engine::GEDirector::sharedDirector()->getActionManager()->update(dt); }

    // A spike under the runner's feet at x 100.
    std::unique_ptr<TWLPlatform> spikeUnderRunner() {
        // The runner is placed at the spike's x, so the two boxes overlap.
        runner.moveTo(100.0f, 0.0f);
        return std::make_unique<PlatformSmallSpike>(nullptr, 100.0f);
    }
};

TEST_F(PlatformTest, EveryKindStandsWhereTheTuningPutsIt) {
    const struct Case {
        const char* name;
        std::function<TWLPlatform*()> make;
        int kind;
        GEPoint position;
        GEPoint anchor;
        GERect box;
        bool convertible;
    } cases[] = {
        {"floor", [] { return new PlatformFloor(nullptr, 120.0f); }, 0, {120, 0}, {0.5f, 1.0f}, {90, -60, 60, 60}, false},
        {"small spike", [] { return new PlatformSmallSpike(nullptr, 120.0f); }, 1, {120, 0}, {0.5f, 0.0f}, {105, 0, 30, 30}, true},
        {"large spike", [] { return new PlatformLargeSpike(nullptr, 120.0f); }, 2, {120, 0}, {0.5f, 0.0f}, {100, 0, 40, 60}, true},
        {"slide", [] { return new PlatformSlide(nullptr, 120.0f); }, 3, {120, 40}, {0.5f, 0.0f}, {90, 40, 60, 260}, true},
        {"rail start", [] { return new PlatformRailStart(nullptr, 120.0f); }, 4, {120, 220}, {0.5f, 1.0f}, {120, 220, 0, 0}, false},
        {"rail middle", [] { return new PlatformRailMiddle(nullptr, 120.0f); }, 5, {120, 220}, {0.5f, 1.0f}, {120, 220, 0, 0}, false},
        {"rail end", [] { return new PlatformRailEnd(nullptr, 120.0f); }, 6, {120, 220}, {0.5f, 1.0f}, {90, 210, 60, 10}, false},
        {"rail mover", [] { return new PlatformRailMover(nullptr, nullptr, nullptr, 120.0f); }, 7, {120, 200}, {0.5f, 1.0f}, {105, 180, 30, 20}, false},
        {"fever block", [] { return new PlatformFeverBlock(nullptr, 120.0f, 76.0f); }, 8, {120, 76}, {0.5f, 0.5f}, {100, 56, 40, 40}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TWLPlatform> platform(c.make());
        EXPECT_EQ(platform->kind, c.kind);
        // Only the rail mover has id 3 and tag 120; every other kind has id 2 and tag 0.
        EXPECT_EQ(platform->id, c.kind == 7 ? 3 : 2);
        EXPECT_EQ(platform->tag, c.kind == 7 ? 120 : 0);
        EXPECT_TRUE(platform->collidable);
        EXPECT_FALSE(platform->hit);
        EXPECT_EQ(platform->convertible, c.convertible);
        EXPECT_TRUE(platform->position->point.equals(c.position));
        EXPECT_TRUE(platform->getSprite()->getPosition().equals(c.position));
        EXPECT_TRUE(platform->getSprite()->getAnchorPoint().equals(c.anchor));
        EXPECT_TRUE(worldBox(*platform).equals(c.box))
            << worldBox(*platform).origin.x << ", " << worldBox(*platform).origin.y << ", "
            << worldBox(*platform).size.width << ", " << worldBox(*platform).size.height;
        // None of these kinds updates per frame; a fire ball does (see its drift test).
        EXPECT_FALSE(platform->fixedUpdateEnabled);
        EXPECT_FALSE(platform->frameUpdateEnabled);
    }
}

TEST_F(PlatformTest, ASpikeStrikesOnceAndStaysArmedWhileTheRunnerCannotBeHurt) {
    auto spike = spikeUnderRunner();
    runner.immortal = true;
    // While the runner cannot be hurt, hit stays false, so the spike can still strike later.
    EXPECT_FALSE(spike->checkHit(&runner));
    EXPECT_FALSE(spike->hit);
    runner.immortal = false;
    // Struck the first frame the runner can be hurt.
    EXPECT_TRUE(spike->checkHit(&runner));
    EXPECT_TRUE(spike->hit);
    ASSERT_EQ(runner.hits.size(), 1u);
    // The hit record points back at the spike that struck.
    EXPECT_EQ(runner.hits[0].platform, spike.get());
    // The runner still overlaps it next frame: no second strike.
    EXPECT_FALSE(spike->checkHit(&runner));
    EXPECT_EQ(runner.hits.size(), 1u);

    // A crashed or reviving runner (current or waiting) is not struck; a runner beside it neither.
    for (int down : {TWLCourseRunner::kStateCrash, TWLCourseRunner::kStateRevive}) {
        // A fresh spike each time, since the first one is already spent.
        auto other = spikeUnderRunner();
        runner.setState(down);
        EXPECT_FALSE(other->checkHit(&runner));
        runner.setState(coursetest::kStateRun);
        // A queued crash or revive state blocks the strike as well as the current one.
        runner.queueState(down);
        EXPECT_FALSE(other->checkHit(&runner));
        // Applies the queued state, so the next loop starts from a clean run state.
        runner.states.step(0.0f);
        runner.setState(coursetest::kStateRun);
    }
    // At x 200 the large spike's box (180 to 220) does not reach the runner at 100.
    auto far = std::make_unique<PlatformLargeSpike>(nullptr, 200.0f);
    EXPECT_FALSE(far->checkHit(&runner));
    EXPECT_EQ(runner.hits.size(), 1u);
}

TEST_F(PlatformTest, ASlidingRunnerPassesUnderSlidesAndFireBalls) {
    retune("Jelly_LineCount", "4");
    loadJellyTuning(1);
    runner.moveTo(100.0f, 0.0f);
    for (bool sliding : {true, false}) {
        SCOPED_TRACE(sliding ? "sliding" : "running");
        runner.setState(sliding ? TWLCourseRunner::kStateSlide : coursetest::kStateRun);
        runner.hits.clear();
        PlatformSlide slide(nullptr, 100.0f);
        // With four lines the ball flies at line 1, through the runner's body.
        PlatformFireBall ball(nullptr, 100.0f);
        // The slide hangs from 40 up; the runner's box reaches 56.
        EXPECT_EQ(slide.checkHit(&runner), !sliding);
        EXPECT_EQ(ball.checkHit(&runner), !sliding);
        // Running, both the slide and the ball strike, which gives two hits.
        EXPECT_EQ(runner.hits.size(), sliding ? 0u : 2u);
        EXPECT_EQ(slide.hit, !sliding);
    }
}

TEST_F(PlatformTest, TheHookIsCaughtOutsideFeverByARunnerRidingNoOtherHook) {
    PlatformRailMover hook(nullptr, nullptr, nullptr, 100.0f);
    // Hanging 180 to 200 up: a runner reaching it from below.
    runner.moveTo(100.0f, 150.0f);
    play->fever = true;
    // Fever blocks the catch.
    EXPECT_FALSE(hook.checkHit(&runner));
    play->fever = false;
    PlatformRailMover other(nullptr, nullptr, nullptr, 100.0f);
    runner.mover = &other;
    // A runner already riding another hook is refused.
    EXPECT_FALSE(hook.checkHit(&runner));
    runner.mover = nullptr;
    runner.setState(TWLCourseRunner::kStateCrash);
    EXPECT_FALSE(hook.checkHit(&runner));
    runner.setState(coursetest::kStateRun);
    // The refused checks requested no states.
    EXPECT_TRUE(runner.requestedStates.empty());

    EXPECT_TRUE(hook.checkHit(&runner));
    EXPECT_TRUE(hook.hit);
    // A catch makes the hook the runner's mover and requests the hook-run state.
    EXPECT_EQ(runner.mover, &hook);
    EXPECT_EQ(runner.requestedStates, std::vector<int>{TWLCourseRunner::kStateHookRun});
    // Caught for good: no second catch even after the runner lets go.
    runner.mover = nullptr;
    // hit stays set, so the hook cannot be caught again.
    EXPECT_FALSE(hook.checkHit(&runner));
    // A runner on foot below it never reaches it.
    PlatformRailMover high(nullptr, nullptr, nullptr, 100.0f);
    // At height 0 the runner's box does not reach 180.
    runner.moveTo(100.0f, 0.0f);
    EXPECT_FALSE(high.checkHit(&runner));
}

TEST_F(PlatformTest, TheRailEndLetsGoOnlyOfARidingRunnerEveryFrameItTouches) {
    PlatformRailEnd end(nullptr, 100.0f);
    PlatformRailMover hook(nullptr, nullptr, nullptr, 100.0f);
    // The end's box is 210 to 220 up.
    runner.moveTo(100.0f, 160.0f);
    // The end ignores a runner that is riding no hook.
    EXPECT_FALSE(end.checkHit(&runner));
    runner.mover = &hook;
    // Each touching frame returns true and requests another fall, because the end never sets hit.
    EXPECT_TRUE(end.checkHit(&runner));
    EXPECT_TRUE(end.checkHit(&runner));
    EXPECT_EQ(runner.requestedStates,
              (std::vector<int>{TWLCourseRunner::kStateHooknFall, TWLCourseRunner::kStateHooknFall}));
    EXPECT_FALSE(end.hit);
    runner.moveTo(100.0f, 0.0f);
    // At height 0 the runner no longer reaches the end's box.
    EXPECT_FALSE(end.checkHit(&runner));
}

TEST_F(PlatformTest, AStruckObstacleShowsTheRunnersReaction) {
    const struct Case {
        int outcome;
        bool visible;
        GEPoint moved;
        float rotation;
    } cases[] = {
        {0, true, {0, 0}, 0.0f},
        {1, false, {0, 0}, 0.0f},
        {2, true, {90, -50}, 180.0f},
        {3, true, {800, -50}, 900.0f},
        {7, true, {0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        auto spike = spikeUnderRunner();
        // Actions run on nodes of the running scene.
        world->addChild(spike->getSprite());
        // The fixture's outcome decides which reaction the struck spike plays.
        runner.outcome = c.outcome;
        ASSERT_TRUE(spike->checkHit(&runner));
        // An action's first step only starts its clock.
        runActions(0.0f);
        runActions(0.3f);
        runActions(0.3f);
        VRKGESprite* sprite = spike->getSprite();
        EXPECT_EQ(sprite->isVisible(), c.visible);
        EXPECT_NEAR(sprite->getPositionX(), 100.0f + c.moved.x, 0.01f);
        EXPECT_NEAR(sprite->getPositionY(), c.moved.y, 0.01f);
        EXPECT_NEAR(sprite->getRotation(), c.rotation, 0.01f);
        // The box stays where the spike was.
        EXPECT_FLOAT_EQ(spike->getX(), 100.0f);
        // Detaches the sprite, so the next case starts from an empty scene.
        sprite->removeFromParent(true);
    }
}

TEST_F(PlatformTest, TheTutorialTipShowsOnlyBetween150And210UnitsAhead) {
    PlatformLargeSpike spike(nullptr, 400.0f);
    hooks.tipShown = true;
    for (float ahead : {149.0f, 150.0f, 210.0f, 211.0f}) {
        runner.moveTo(400.0f - ahead, 0.0f);
        // 149 and 211 are outside; both ends, 150 and 210, count, so two tips are recorded.
        EXPECT_EQ(spike.checkTutorialTrigger(&runner), ahead >= 150.0f && ahead <= 210.0f) << ahead;
    }
    ASSERT_EQ(hooks.tips.size(), 2u);
    EXPECT_EQ(hooks.tips[0].type, 1);
    EXPECT_EQ(hooks.tips[0].id, TWLPlatform::kKindLargeSpike);
    EXPECT_EQ(hooks.tips[0].object, &spike);

    // 400 - 220 = 180 ahead lies inside the window, so only the flags below block the tip.
    runner.moveTo(220.0f, 0.0f);
    for (bool* flag : {&runner.immortal, &runner.invincibleBoost, &runner.gigantic}) {
        *flag = true;
        EXPECT_FALSE(spike.checkTutorialTrigger(&runner));
        *flag = false;
    }
    // A spike that has already struck gives no tip.
    spike.hit = true;
    EXPECT_FALSE(spike.checkTutorialTrigger(&runner));
    EXPECT_EQ(hooks.tips.size(), 2u);
}

// Below its hook the rope shows exactly the length it has minus what the
// hook was raised by, however it grows and shrinks.
TEST_F(PlatformTest, TheRopeGrowsAndShrinksFromItsLastSegment) {
    TWLThemeManager::getInstance()->loadData(0);
    TWLThemeData* meadow = TWLThemeManager::getInstance()->findTheme(1);
    ASSERT_NE(meadow, nullptr);
    // Real theme frames are needed here, since the heights come from the sprites.
    PlatformRailMover hook(meadow->getFrame(3), meadow->getFrame(4), meadow->getFrame(5), 100.0f);
    ASSERT_GT(hook.segmentHeight, 0.0f);
    ASSERT_GT(hook.hookHeight, 0.0f);
    ASSERT_GT(hook.bodyHeight, 0.0f);
    // The hook and body heights belong to the rope length but are not shown as segments.
    const float carried = hook.hookHeight + hook.bodyHeight;

    // The chain below the body: each segment's shown part, and the hook at its end.
    const auto shownRope = [&](int* segments) {
        float shown = 0.0f;
        *segments = 0;
        engine::GENode* node = hook.getSprite();
        for (;;) {
            engine::GEArray* children = node->getChildren();
            // Reaching a leaf before the hook means the chain is broken.
            if (children == nullptr || children->count() == 0) {
                ADD_FAILURE() << "the chain ends without the hook";
                return shown;
            }
            EXPECT_EQ(children->count(), 1u);
            auto* child = static_cast<engine::GENode*>(children->objectAtIndex(0));
            // The hook hangs below the last segment, and its y is taken off the shown length.
            if (child == hook.getHookSprite()) {
                return shown - child->getPositionY();
            }
            EXPECT_GE(child->getPositionY(), 0.0f);
            EXPECT_LT(child->getPositionY(), hook.segmentHeight);
            // A segment at y p shows segmentHeight - p of itself below its parent.
            shown += hook.segmentHeight - child->getPositionY();
            *segments += 1;
            node = child;
        }
    };
    int segments = 0;
    EXPECT_NEAR(shownRope(&segments), hook.ropeLength - carried, 0.01f);
    EXPECT_GE(segments, 1);
    // The lengths grow and shrink across several segment counts and include one too short for any
    // rope.
    for (float length : {carried + 3.0f * hook.segmentHeight + 5.0f, carried + 2.5f * hook.segmentHeight,
                         carried - 6.0f, carried + 40.0f, carried + 39.0f, carried + 3.0f, carried + 70.0f,
                         carried + 1.0f}) {
        SCOPED_TRACE(length);
        hook.setRopeLength(length);
        EXPECT_FLOAT_EQ(hook.ropeLength, length);
        if (length < carried) {
            // Too short for any rope: the hook hangs from the body, raised.
            EXPECT_EQ(hook.getLastRopeSegment(), hook.getSprite());
            EXPECT_EQ(hook.getHookSprite()->getParent(), hook.getSprite());
            // For example, carried - 6 raises the hook by 6.
            EXPECT_NEAR(hook.getHookSprite()->getPositionY(), carried - length, 0.01f);
            continue;
        }
        EXPECT_NEAR(shownRope(&segments), length - carried, 0.01f);
    }

    // The hook follows the runner's height, 33 above it, and its x.
    runner.moveTo(130.0f, 100.0f);
    hook.followRunner(&runner);
    EXPECT_FLOAT_EQ(hook.getX(), 130.0f);
    EXPECT_FLOAT_EQ(hook.getSprite()->getPositionX(), 130.0f);
    // The hook hangs at 200, and the rope stops 33 above the runner at height 100: 200 - 100 - 33
    // = 67.
    EXPECT_FLOAT_EQ(hook.ropeLength, 200.0f - 100.0f - 33.0f);
}

TEST_F(PlatformTest, AFireBallFliesOnEveryFourthJellyLine) {
    const struct Case {
        const char* count;
        std::set<int> lines;
        bool logged;
    } cases[] = {
        {"4", {1}, false}, {"7", {1}, false}, {"8", {1, 5}, false}, {"11", {1, 5}, false},
        {"16", {1, 5, 9, 13}, false},
        // Too few lines: a sound line instead of a division by zero.
        {"3", {1}, true}, {"0", {1}, true}, {"-2", {1}, true},
    };
    // A fixed seed makes the 60 random picks per case repeatable.
    std::srand(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        retune("Jelly_LineCount", c.count);
        const auto lines = loggedLines([] { loadJellyTuning(1); });
        ASSERT_EQ(lines.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_NE(lines[0].find("Jelly_LineCount " + std::string(c.count) + " is below 4"), std::string::npos)
                << lines[0];
        }
        std::set<int> seen;
        for (int i = 0; i < 60; ++i) {
            PlatformFireBall ball(nullptr, 0.0f);
            // Undoes height = 20 + 14 × line; the result must be a whole line.
            const float line = (ball.getY() - 20.0f) / 14.0f;
            seen.insert(static_cast<int>(line));
            EXPECT_FLOAT_EQ(line, static_cast<float>(static_cast<int>(line)));
        }
        EXPECT_EQ(seen, c.lines);
    }
}

TEST_F(PlatformTest, AFireBallDriftsTowardTheRunnerWithItsSpriteAndItsBox) {
    PlatformFireBall ball(nullptr, 300.0f);
    // Unlike every other kind, the fire ball updates both per fixed step and per frame.
    EXPECT_TRUE(ball.fixedUpdateEnabled);
    EXPECT_TRUE(ball.frameUpdateEnabled);
    EXPECT_EQ(ball.getSprite()->getColor().r, 255);
    EXPECT_EQ(ball.getSprite()->getColor().g, 0);
    EXPECT_EQ(ball.getSprite()->getColor().b, 0);
    // Sixty frames of 1/60 s move it from 300 to 290, so it drifts 10 units per second.
    for (int i = 0; i < 60; ++i) {
        ball.frameUpdate(1.0f / 60.0f);
    }
    EXPECT_NEAR(ball.getX(), 290.0f, 0.01f);
    // The sprite the runner sees is where the box strikes.
    EXPECT_NEAR(ball.getSprite()->getPositionX(), 290.0f, 0.01f);
    EXPECT_FLOAT_EQ(ball.getSprite()->getPositionY(), ball.getY());
    // A runner at the ball's new place is struck by it.
    runner.moveTo(290.0f, ball.getY() - 20.0f);
    EXPECT_TRUE(ball.checkHit(&runner));
}

}  // namespace
