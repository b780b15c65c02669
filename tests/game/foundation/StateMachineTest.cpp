/*
 * Checks VRKStateMain's queue of requested states. changeState only queues a request, and each
 * step applies at most one queued state, exiting the current state and entering the new one before
 * execute runs with the step's time; steps and seconds spent in a state restart whenever a change
 * is applied. The RecordingState members share one log, so a test compares the exact order of
 * calls across states.
 */
#include <gtest/gtest.h>

#include "tests/game/foundation/GameTestDoubles.h"
#include "game/foundation/VRKStateMain.h"
#include "game/foundation/VRKStateNone.h"

using gametest::Log;
using gametest::RecordingState;
using VRKLibrary::VRKStateMain;
using VRKLibrary::VRKStateNone;

namespace {

class StateMachineTest : public ::testing::Test {
protected:
    Log log;
    RecordingState run{"run", 1, &log};
    RecordingState jump{"jump", 2, &log};
    RecordingState slide{"slide", 3, &log};
};

TEST_F(StateMachineTest, AMachineStartsInTheEmptyState) {
    VRKStateMain machine;
    ASSERT_NE(machine.getCurrentState(), nullptr);
    EXPECT_EQ(machine.getCurrentState(), VRKStateNone::sharedInstance());
    EXPECT_EQ(machine.getCurrentState()->getStateId(), -1);
    EXPECT_EQ(machine.getPreviousState(), nullptr);
    EXPECT_EQ(machine.getQueuedState(), nullptr);
    EXPECT_EQ(machine.getStepsInState(), 0);
    EXPECT_FLOAT_EQ(machine.getSecondsInState(), 0.0f);
}

TEST_F(StateMachineTest, RequestsWaitForTheNextStepAndApplyOnePerStep) {
    VRKStateMain machine;
    machine.changeState(&run);
    machine.changeState(&jump);
    // Told at once, applied later.
    EXPECT_EQ(log, (Log{"requested run", "requested jump"}));
    // Requests queue first in, first out: the front is the earliest request, and the count
    // includes it.
    EXPECT_EQ(machine.getQueuedState(), &run);
    EXPECT_EQ(machine.getQueuedStateCount(), 2u);
    log.clear();

    machine.step(0.5f);
    EXPECT_EQ(log, (Log{"enter run", "execute run 0.5000"}));
    EXPECT_EQ(machine.getCurrentState(), &run);
    // The machine starts in the shared empty state, which becomes the previous state after the
    // first change.
    EXPECT_EQ(machine.getPreviousState(), VRKStateNone::sharedInstance());
    EXPECT_EQ(machine.getQueuedState(), &jump);
    log.clear();

    machine.step(0.25f);
    // The old state exits before the new one enters, and the new one executes in the same step.
    EXPECT_EQ(log, (Log{"exit run", "enter jump", "execute jump 0.2500"}));
    EXPECT_EQ(machine.getPreviousState(), &run);
    EXPECT_EQ(machine.getQueuedState(), nullptr);
    log.clear();

    machine.step(0.25f);
    EXPECT_EQ(log, (Log{"execute jump 0.2500"}));
}

TEST_F(StateMachineTest, CountersRestartWithEveryChange) {
    VRKStateMain machine;
    machine.changeState(&run);
    machine.step(0.5f);
    machine.step(0.25f);
    EXPECT_EQ(machine.getStepsInState(), 2);
    EXPECT_FLOAT_EQ(machine.getSecondsInState(), 0.75f);

    machine.changeState(&slide);
    // Still counting the old state until the step applies the change.
    EXPECT_EQ(machine.getStepsInState(), 2);
    machine.step(0.125f);
    // The applying step is the new state's first, and only its 0.125 seconds count.
    EXPECT_EQ(machine.getStepsInState(), 1);
    EXPECT_FLOAT_EQ(machine.getSecondsInState(), 0.125f);
}

TEST_F(StateMachineTest, AStateMayBeRequestedAgainWhileCurrent) {
    VRKStateMain machine;
    machine.changeState(&run);
    machine.step(0.5f);
    // Requesting the current state still queues a full exit and re-entry.
    machine.changeState(&run);
    log.clear();
    machine.step(0.5f);
    EXPECT_EQ(log, (Log{"exit run", "enter run", "execute run 0.5000"}));
    EXPECT_EQ(machine.getStepsInState(), 1);
}

TEST_F(StateMachineTest, ANullRequestChangesNothing) {
    VRKStateMain machine;
    machine.changeState(nullptr);
    machine.step(0.5f);
    EXPECT_EQ(machine.getCurrentState(), VRKStateNone::sharedInstance());
    // The empty state stays current, yet the step is still counted in it.
    EXPECT_EQ(machine.getStepsInState(), 1);
}

// A state that only counts its steps: entering and leaving it do nothing.
class CountingState : public VRKLibrary::VRKState {
public:
    explicit CountingState(int id) : VRKState(id) {}
    // execute only adds dt, so steps of 0.5 and 0.25 give 0.75.
    void execute(VRKStateMain*, float dt) override { seconds += dt; }
    float seconds = 0.0f;
};

TEST_F(StateMachineTest, AStateOverridesOnlyWhatItNeeds) {
    VRKStateMain machine;
    CountingState counting(4);
    machine.changeState(&counting);
    machine.step(0.5f);
    machine.step(0.25f);
    EXPECT_FLOAT_EQ(counting.seconds, 0.75f);
    // Leaving it and requesting it again go through the base's empty operations.
    machine.changeState(&run);
    machine.step(0.5f);
    EXPECT_EQ(machine.getCurrentState(), &run);
    EXPECT_EQ(machine.getPreviousState(), &counting);
    // Still 0.75: the step that applied the change executed run, not counting.
    EXPECT_FLOAT_EQ(counting.seconds, 0.75f);
}

TEST_F(StateMachineTest, ClearingTheQueueForgetsWaitingChangesSilently) {
    VRKStateMain machine;
    machine.changeState(&run);
    machine.step(0.1f);
    machine.changeState(&jump);
    machine.changeState(&slide);
    log.clear();

    machine.clearQueuedStates();
    EXPECT_EQ(machine.getQueuedStateCount(), 0u);
    // Dropping queued requests calls no state's hooks.
    EXPECT_TRUE(log.empty());
    machine.step(0.1f);
    EXPECT_EQ(machine.getCurrentState(), &run);
    EXPECT_EQ(log, (Log{"execute run 0.1000"}));
}

}  // namespace
