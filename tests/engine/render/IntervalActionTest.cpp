/*
 * Tests timed actions through the fixture: how progress is computed, the movement math of move,
 * rotate, jump and scale, and the composites sequence, spawn, repeat, repeat-forever and
 * reverse-time. Through the manager, the first update after run starts an action at progress 0 and
 * drops its delta, and later deltas add up toward the duration. Other tests call startWithTarget
 * and then update with a progress in [0, 1] directly. ProgressProbe logs its start, update and
 * stop events, so a test can compare the exact order in which a composite drives its children.
 * CallRecorder counts its calls and the watched node's x at each one.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/render/GECallFunc.h"
#include "engine/render/GEDelayTime.h"
#include "engine/render/GEJumpBy.h"
#include "engine/render/GEMoveBy.h"
#include "engine/render/GEMoveTo.h"
#include "engine/render/GERepeat.h"
#include "engine/render/GERepeatForever.h"
#include "engine/render/GEReverseTime.h"
#include "engine/render/GERotateBy.h"
#include "engine/render/GERotateTo.h"
#include "engine/render/GEScaleTo.h"
#include "engine/render/GESequence.h"
#include "engine/render/GESpawn.h"
#include "tests/engine/render/ActionTestFixture.h"

using namespace engine;
using enginetest::ActionTest;
using enginetest::ProgressProbe;

namespace {

// Counts its calls and remembers where the node stood at each.
class CallRecorder : public GEObject {
public:
    void called() {
        ++calls;
        // With no watched node, only the call is counted.
        if (watched != nullptr) {
            xs.push_back(watched->getPositionX());
        }
    }
    int calls = 0;
    GENode* watched = nullptr;
    std::vector<float> xs;
};

}  // namespace

TEST_F(ActionTest, ZeroDurationMoveShowsStartThenEnd) {
    node->setPosition(10.0f, 20.0f);
    auto* move = GEMoveTo::create(0.0f, GEPoint(50.0f, 60.0f));
    // A zero duration is stored as FLT_EPSILON.
    EXPECT_EQ(move->getDuration(), FLT_EPSILON);
    run(move);
    manager->update(0.5f);  // the first tick does not count the delta
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 20.0f);
    EXPECT_TRUE(isRunning(move));
    // Any positive delta now exceeds the tiny duration, so the move lands on its end point and
    // leaves the manager.
    manager->update(0.016f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 60.0f);
    EXPECT_FALSE(isRunning(move));
}

TEST_F(ActionTest, IntervalCompletesOnceTheDeltasAfterTheFirstTickReachItsDuration) {
    auto* probe = ProgressProbe::create(1.0f);
    run(probe);
    for (float dt : {0.3f, 0.25f, 0.5f, 0.25f}) {
        manager->update(dt);
    }
    // The 0.3 on the first tick is dropped. The later deltas add up to 0.25, 0.75 and 1.0, and
    // reaching the 1.0 duration finishes the probe.
    EXPECT_EQ(probe->updates, (std::vector<float>{0.0f, 0.25f, 0.75f, 1.0f}));
    EXPECT_FALSE(isRunning(probe));
}

TEST_F(ActionTest, RotateToTakesTheShortWay) {
    struct Case {
        float from;
        float to;
        float start;  // whole turns dropped, sign kept
        float turn;
    };
    // For example, 750 to 0 first drops two whole turns to get 30, and then the short way to 0 is
    // -30. Going from 10 to 350 turns -20 rather than +340, and a half turn from 0 to 180 goes
    // +180.
    const Case cases[] = {
        {350.0f, 10.0f, 350.0f, 20.0f}, {-190.0f, 0.0f, -190.0f, -170.0f},
        {0.0f, 180.0f, 0.0f, 180.0f},   {10.0f, 350.0f, 10.0f, -20.0f},
        {750.0f, 0.0f, 30.0f, -30.0f},  {-30.0f, 30.0f, -30.0f, 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        node->setRotation(c.from);
        auto* rotate = GERotateTo::create(1.0f, c.to);
        rotate->startWithTarget(node);
        rotate->update(0.5f);
        EXPECT_FLOAT_EQ(node->getRotation(), c.start + c.turn * 0.5f);
        rotate->update(1.0f);
        EXPECT_FLOAT_EQ(node->getRotation(), c.start + c.turn);
    }
}

TEST_F(ActionTest, RotateByTurnsFromTheUnreducedAngleAndReverses) {
    node->setRotation(400.0f);
    auto* rotate = GERotateBy::create(2.0f, 90.0f);
    run(rotate);
    manager->update(0.0f);
    manager->update(1.0f);
    // The first update only starts the action. Then 1.0 of the 2.0 duration turns half of 90 from
    // the unreduced 400, giving 445.
    EXPECT_FLOAT_EQ(node->getRotation(), 445.0f);
    auto* back = static_cast<GERotateBy*>(rotate->reverse());
    back->startWithTarget(node);
    back->update(1.0f);
    // The reverse turns -90 from where the node now stands: at half progress that is 445 - 45 =
    // 355.
    EXPECT_FLOAT_EQ(node->getRotation(), 355.0f);
    EXPECT_FLOAT_EQ(back->getDuration(), 2.0f);
}

TEST_F(ActionTest, MoveByMovesFromWhereTheNodeStandsEachRun) {
    auto* move = GEMoveBy::create(1.0f, GEPoint(30.0f, -10.0f));
    node->setPosition(5.0f, 5.0f);
    move->startWithTarget(node);
    move->update(1.0f);
    move->stop();
    move->startWithTarget(node);  // a second run keeps the delta
    move->update(0.5f);
    // The first run moves (5,5) to (35,-5). The restarted run begins from there and at half
    // progress adds (15,-5), giving (50,-10).
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), -10.0f);

    auto* copy = static_cast<GEMoveBy*>(move->copy());
    copy->autorelease();
    GENode* other = GENode::create();
    copy->startWithTarget(other);
    copy->update(1.0f);
    EXPECT_FLOAT_EQ(other->getPositionX(), 30.0f);

    auto* back = move->reverse();
    back->startWithTarget(other);
    back->update(1.0f);
    // other is at (30,-10) after the copy's run. The reverse moves it by (-30,10), which brings it
    // back to the origin.
    EXPECT_FLOAT_EQ(other->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(other->getPositionY(), 0.0f);
}

TEST_F(ActionTest, JumpByHopsOverTheStraightLine) {
    const GEPoint delta(100.0f, 40.0f);
    const float height = 50.0f;
    struct Case {
        unsigned int jumps;
        float progress;
        float expectedX;
        float expectedY;
    };
    // Each hop peaks midway through its share of the time. With 2 jumps the first peaks at 0.25,
    // and at 0.5 the node is back on the straight line, at 40 * 0.5 = 20.
    const Case cases[] = {
        {2, 0.25f, 25.0f, height + 10.0f},  // the top of the first hop
        {2, 0.5f, 50.0f, 20.0f},            // between the hops: on the line
        {2, 1.0f, 100.0f, 40.0f},
        {0, 0.25f, 25.0f, 10.0f},  // no hops: a straight line
        {1, 0.5f, 50.0f, height + 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.jumps) + " jumps at " + std::to_string(c.progress));
        node->setPosition(7.0f, 3.0f);
        auto* jump = GEJumpBy::create(1.0f, delta, height, c.jumps);
        jump->startWithTarget(node);
        jump->update(c.progress);
        EXPECT_NEAR(node->getPositionX(), 7.0f + c.expectedX, 1e-4f);
        EXPECT_NEAR(node->getPositionY(), 3.0f + c.expectedY, 1e-4f);
    }
    auto* back = GEJumpBy::create(1.0f, delta, height, 2)->reverse();
    node->setPosition(100.0f, 40.0f);
    back->startWithTarget(node);
    back->update(1.0f);
    // The reversed jump goes by (-100,-40) from (100,40), so it ends at the origin.
    EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-4f);
}

TEST_F(ActionTest, ScaleToScalesEachAxisFromItsStart) {
    node->setScaleX(2.0f);
    node->setScaleY(0.5f);
    auto* scale = GEScaleTo::create(1.0f, 1.0f, 1.5f);
    scale->startWithTarget(node);
    scale->update(0.5f);
    // At half progress x goes from 2 halfway to 1, giving 1.5, and y goes from 0.5 halfway to 1.5,
    // giving 1.0.
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
    EXPECT_EQ(scale->reverse(), nullptr);
}

TEST_F(ActionTest, SequenceOfMoveAndCallbackOverOneLongStep) {
    auto* recorder = new CallRecorder();
    recorder->watched = node;
    auto* move = GEMoveTo::create(1.0f, GEPoint(80.0f, 0.0f));
    auto* call = GECallFunc::create(recorder, callfunc_selector(&CallRecorder::called));
    auto* sequence = GESequence::create(move, call, nullptr);
    run(sequence);
    manager->update(0.0f);
    EXPECT_EQ(recorder->calls, 0);
    manager->update(2.0f);
    // The move finished first, then the callback ran in the same update.
    EXPECT_EQ(recorder->xs, (std::vector<float>{80.0f}));
    EXPECT_FALSE(isRunning(sequence));
    // The sequence has left the manager, so further updates do not call back again.
    manager->update(1.0f);
    EXPECT_EQ(recorder->calls, 1);
    recorder->release();
}

TEST_F(ActionTest, SequenceStartingWithACallbackRunsItAndStartsTheSecondAction) {
    std::vector<std::string> log;
    auto* recorder = new CallRecorder();
    auto* call = GECallFunc::create(recorder, callfunc_selector(&CallRecorder::called));
    auto* probe = ProgressProbe::create(1.0f, &log);
    auto* sequence = GESequence::createWithTwoActions(call, probe);
    run(sequence);
    manager->update(0.0f);
    // The callback runs and the probe starts at progress 0, both within the first frame.
    EXPECT_EQ(recorder->calls, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"probe start", "probe update 0.000000"}));
    manager->update(0.5f);
    // The two half deltas reach the probe's 1.0 duration and stop it.
    manager->update(0.5f);
    EXPECT_EQ(recorder->calls, 1);
    EXPECT_EQ(log.back(), "probe stop");
    EXPECT_FALSE(isRunning(sequence));
    recorder->release();
}

TEST_F(ActionTest, SequenceOfTwoCallbacksRunsBothInItsFirstFrameOnly) {
    auto* recorder = new CallRecorder();
    auto* first = GECallFunc::create(recorder, callfunc_selector(&CallRecorder::called));
    auto* second = GECallFunc::create(recorder, callfunc_selector(&CallRecorder::called));
    auto* sequence = GESequence::create(first, second, nullptr);
    run(sequence);
    manager->update(0.016f);
    EXPECT_EQ(recorder->calls, 2);
    // Both callbacks run on the first frame, but the sequence only leaves the manager on the next
    // update.
    EXPECT_TRUE(isRunning(sequence));
    manager->update(0.016f);
    EXPECT_EQ(recorder->calls, 2);
    EXPECT_FALSE(isRunning(sequence));
    recorder->release();
}

TEST_F(ActionTest, SequenceUpdatedPastItsSplitRunsTheFirstActionToItsEndFirst) {
    std::vector<std::string> log;
    auto* sequence = GESequence::create(ProgressProbe::create(1.0f, &log, "a"),
                                        ProgressProbe::create(3.0f, &log, "b"), nullptr);
    sequence->startWithTarget(node);
    // The durations are 1 and 3, so progress 0.5 is time 2.0, past the split at 1.0. a is run to 1
    // and stopped, and b starts at (2 - 1) / 3 = 0.333.
    sequence->update(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "a update 1.000000", "a stop", "b start",
                                             "b update 0.333333"}));
    log.clear();
    // Stopping the sequence stops only b, the child that is running.
    sequence->stop();
    EXPECT_EQ(log, (std::vector<std::string>{"b stop"}));
}

TEST_F(ActionTest, SequenceFoldsFromTheLeftAndReversesInOppositeOrder) {
    std::vector<std::string> log;
    auto* a = ProgressProbe::create(1.0f, &log, "a");
    EXPECT_EQ(GESequence::create(a, nullptr), a);  // a single action is not wrapped
    EXPECT_EQ(GESequence::create(nullptr), nullptr);

    GEArray* actions = GEArray::create();
    actions->addObject(a);
    actions->addObject(ProgressProbe::create(1.0f, &log, "b"));
    actions->addObject(ProgressProbe::create(2.0f, &log, "c"));
    GEFiniteTimeAction* sequence = GESequence::createWithArray(actions);
    // The total duration is 1 + 1 + 2 = 4.
    EXPECT_FLOAT_EQ(sequence->getDuration(), 4.0f);

    GEFiniteTimeAction* back = sequence->reverse();
    ASSERT_NE(back, nullptr);
    back->startWithTarget(node);
    log.clear();
    // Progress 0.25 of 4 is time 1, which falls inside c', the first part of the reverse. That is
    // half of c's 2.0.
    back->update(0.25f);  // half way through the reversed c
    EXPECT_EQ(log, (std::vector<std::string>{"c' start", "c' update 0.500000"}));
    // GEScaleTo cannot reverse, so a sequence that contains it reverses to null.
    EXPECT_EQ(GESequence::create(a, GEScaleTo::create(1.0f, 2.0f), nullptr)->reverse(), nullptr);
}

TEST_F(ActionTest, SpawnPadsTheShorterActionAndLastsAsLongAsTheLonger) {
    auto* fast = GEMoveBy::create(1.0f, GEPoint(30.0f, 0.0f));
    auto* slow = GERotateBy::create(3.0f, 90.0f);
    GEFiniteTimeAction* spawn = GESpawn::create(fast, slow, nullptr);
    // The spawn lasts as long as its longer action, 3.0.
    EXPECT_FLOAT_EQ(spawn->getDuration(), 3.0f);
    run(spawn);
    manager->update(0.0f);
    manager->update(1.0f);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-4f);
    // After 1 of the 3 seconds the move has finished at 30, and the rotation has reached 90 / 3 =
    // 30.
    EXPECT_FLOAT_EQ(node->getRotation(), 30.0f);
    manager->update(1.5f);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-4f);  // stays at its end
    // At 2.5 seconds the rotation is 90 * 2.5 / 3 = 75.
    EXPECT_FLOAT_EQ(node->getRotation(), 75.0f);
    manager->update(0.5f);
    EXPECT_FALSE(isRunning(spawn));
}

TEST_F(ActionTest, RepeatRestartsItsActionAtEachThirdWithoutJumpingBack) {
    std::vector<std::string> log;
    auto* probe = ProgressProbe::create(1.0f, &log);
    auto* repeat = GERepeat::create(probe, 3);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 3.0f);
    run(repeat);
    manager->update(0.0f);
    manager->update(1.5f);
    // At time 1.5 the first run has finished at 1 and stopped, and the second run has restarted
    // and is halfway through.
    EXPECT_EQ(log, (std::vector<std::string>{"probe start", "probe update 0.000000",
                                             "probe update 1.000000", "probe stop", "probe start",
                                             "probe update 0.500000"}));
    manager->update(1.5f);
    EXPECT_EQ(log.back(), "probe stop");
    EXPECT_FALSE(isRunning(repeat));

    auto* mover = GERepeat::create(GEMoveBy::create(1.0f, GEPoint(10.0f, 0.0f)), 3);
    node->setPosition(0.0f, 0.0f);
    mover->startWithTarget(node);
    mover->update(0.5f);
    // Progress 0.5 of the 3 runs is 1.5 runs. The first run added 10, and the second starts from x
    // = 10 and is halfway, giving 15 with no jump back to 0.
    EXPECT_NEAR(node->getPositionX(), 15.0f, 1e-4f);
    mover->update(1.0f);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-4f);
    EXPECT_TRUE(mover->isDone());
}

TEST_F(ActionTest, RepeatOfAnInstantActionRunsItExactlyTheGivenNumberOfTimes) {
    for (unsigned int times : {1u, 2u, 5u}) {
        auto* recorder = new CallRecorder();
        auto* repeat =
            GERepeat::create(GECallFunc::create(recorder, callfunc_selector(&CallRecorder::called)), times);
        run(repeat);
        for (int frame = 0; frame < 4; ++frame) {
            manager->update(0.016f);
        }
        // Four frames are enough even for five repetitions, and the count must match times
        // exactly.
        EXPECT_EQ(recorder->calls, static_cast<int>(times)) << times;
        EXPECT_FALSE(isRunning(repeat));
        recorder->release();
    }
}

TEST_F(ActionTest, RepeatForeverCarriesTheOvershootIntoTheNextRun) {
    auto* move = GEMoveBy::create(1.0f, GEPoint(100.0f, 0.0f));
    auto* forever = GERepeatForever::create(move);
    run(forever);
    manager->update(0.0f);
    manager->update(0.5f);
    EXPECT_FLOAT_EQ(move->getElapsed(), 0.5f);
    manager->update(1.25f);
    EXPECT_FLOAT_EQ(move->getElapsed(), 0.75f);
    // Adding 1.25 to 0.5 gives 1.75. The run finishes at 1.0, adding 100, and the 0.75 overshoot
    // carries into the next run, so x = 100 + 75.
    EXPECT_NEAR(node->getPositionX(), 175.0f, 1e-3f);
    EXPECT_TRUE(isRunning(forever));
    EXPECT_FALSE(forever->isDone());
}

TEST_F(ActionTest, ReverseTimePlaysBackwardsAndReversesToACopy) {
    std::vector<std::string> log;
    auto* probe = ProgressProbe::create(2.0f, &log);
    auto* reversed = GEReverseTime::create(probe);
    EXPECT_FLOAT_EQ(reversed->getDuration(), 2.0f);
    reversed->startWithTarget(node);
    reversed->update(0.25f);
    // Progress 0.25 reaches the inner probe as 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(probe->last(), 0.75f);
    GEFiniteTimeAction* back = reversed->reverse();
    // The reverse is a new action, not the inner probe.
    EXPECT_NE(back, probe);
    EXPECT_FLOAT_EQ(back->getDuration(), 2.0f);
}

TEST_F(ActionTest, CopiesCarryTagDurationAndParametersButNotState) {
    auto* move = GEMoveTo::create(2.0f, GEPoint(40.0f, 0.0f));
    move->setTag(7);
    auto* sequence = GESequence::createWithTwoActions(move, GEDelayTime::create(1.0f));
    sequence->setTag(9);
    sequence->startWithTarget(node);
    sequence->update(0.5f);

    auto* copy = static_cast<GESequence*>(sequence->copy());
    EXPECT_EQ(copy->getTag(), 9);
    // The copy keeps the duration 2 + 1 = 3, but has no target and is back before its first tick.
    EXPECT_FLOAT_EQ(copy->getDuration(), 3.0f);
    EXPECT_TRUE(copy->isFirstTick());
    EXPECT_EQ(copy->getTarget(), nullptr);
    GENode* other = GENode::create();
    copy->startWithTarget(other);
    copy->update(1.0f / 3.0f);
    // Progress 1/3 of 3 is time 1, so the copy's move is at 1/2 on its way to 40.
    EXPECT_NEAR(other->getPositionX(), 20.0f, 1e-3f);
    // The original reached time 1.5 of 3, which is 0.75 of its move: 30.
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);  // the original's inner move is untouched
    copy->release();
}
