/*
 * Tests GEScheduler's selector timers and per-frame updates, driving it by hand with update(dt).
 * Each Target logs name.method into a shared log and stores the times it was given. Its onUpdate
 * and onTick hooks let a test schedule or unschedule from inside a callback. Scheduling retains
 * the target, so retain counts show when the scheduler lets go of it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScheduler.h"
#include "engine/core/GETimer.h"

using namespace engine;

namespace {

// A target whose callbacks note what happened and may run a scripted reaction.
class Target : public GEObject {
public:
    // The log is not owned; it is the fixture's vector.
    Target(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}

    void update(float dt) override {
        m_log->push_back(m_name + ".update");
        m_updateDeltas.push_back(dt);
        if (onUpdate) {
            onUpdate();
        }
    }
    void tick(float elapsed) {
        m_log->push_back(m_name + ".tick");
        m_ticks.push_back(elapsed);
        if (onTick) {
            onTick();
        }
    }
    void tock(float elapsed) {
        m_log->push_back(m_name + ".tock");
        m_tocks.push_back(elapsed);
    }

    std::function<void()> onUpdate;
    std::function<void()> onTick;
    std::vector<float> m_updateDeltas;
    std::vector<float> m_ticks;
    std::vector<float> m_tocks;

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override { scheduler = new GEScheduler(); }
    // The scheduler goes first, so whatever it still retains is dropped before each target's own
    // last reference.
    void TearDown() override {
        scheduler->release();
        for (Target* target : targets) {
            target->release();
        }
        GEPoolManager::purgePoolManager();
    }

    Target* make(const std::string& name) {
        targets.push_back(new Target(name, &log));
        return targets.back();
    }
    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            scheduler->update(dt);
        }
    }

    GEScheduler* scheduler = nullptr;
    std::vector<Target*> targets;
    std::vector<std::string> log;
    const SEL_SCHEDULE tick = schedule_selector(&Target::tick);
    const SEL_SCHEDULE tock = schedule_selector(&Target::tock);
};

TEST_F(SchedulerTest, LongFrameFiresOnceWithoutCatchingUp) {
    Target* target = make("t");
    scheduler->scheduleSelector(tick, target, 0.5f, false);
    scheduler->update(0.1f);  // arms the timer
    EXPECT_TRUE(target->m_ticks.empty());
    scheduler->update(1.7f);
    ASSERT_EQ(target->m_ticks.size(), 1u);
    // The timer fires once with the whole 1.7 elapsed, not three times for the three 0.5 intervals
    // it covers.
    EXPECT_FLOAT_EQ(target->m_ticks[0], 1.7f);
    scheduler->update(0.3f);
    EXPECT_EQ(target->m_ticks.size(), 1u);  // elapsed restarted at 0
    scheduler->update(0.2f);
    // 0.3 + 0.2 reaches the 0.5 interval.
    EXPECT_EQ(target->m_ticks.size(), 2u);
}

TEST_F(SchedulerTest, RepeatTwoFiresThreeTimesThenTheEntryGoes) {
    Target* target = make("t");
    // Interval 0, repeat 2, no delay; the extra reference lasts only while the entry exists.
    scheduler->scheduleSelector(tick, target, 0.0f, false, 2, 0.0f);
    EXPECT_EQ(target->retainCount(), 2u);
    frames(10, 1.0f / 60);
    // One first firing plus two repeats; ten frames are more than enough at interval 0.
    EXPECT_EQ(target->m_ticks.size(), 3u);
    EXPECT_EQ(target->retainCount(), 1u);
}

TEST_F(SchedulerTest, DelayComesFirstThenTheInterval) {
    Target* target = make("t");
    scheduler->scheduleSelector(tick, target, 0.5f, false, GETimer::kRepeatForever, 1.0f);
    scheduler->update(0.0f);  // arm
    scheduler->update(0.6f);
    EXPECT_TRUE(target->m_ticks.empty());
    scheduler->update(0.6f);
    ASSERT_EQ(target->m_ticks.size(), 1u);
    // Elapsed is 1.2 when it passes the 1.0 delay, and the excess counts toward the next 0.5
    // interval.
    EXPECT_FLOAT_EQ(target->m_ticks[0], 1.2f);
    scheduler->update(0.3f);  // 0.2 carried over + 0.3
    ASSERT_EQ(target->m_ticks.size(), 2u);
    EXPECT_NEAR(target->m_ticks[1], 0.5f, 1e-5);
}

TEST_F(SchedulerTest, SchedulingTheSameSelectorAgainOnlyChangesTheInterval) {
    Target* target = make("t");
    scheduler->scheduleSelector(tick, target, 10.0f, false);
    scheduler->update(0.0f);
    scheduler->update(1.0f);
    // Same selector and target: the existing timer takes the new 1.5 interval instead of a second
    // timer being added.
    scheduler->scheduleSelector(tick, target, 1.5f, false);
    scheduler->update(0.5f);  // elapsed kept: 1.0 + 0.5
    ASSERT_EQ(target->m_ticks.size(), 1u);
    EXPECT_FLOAT_EQ(target->m_ticks[0], 1.5f);
}

TEST_F(SchedulerTest, TimerThatUnschedulesItselfDoesNotMakeItsNeighbourSkip) {
    for (bool wholeTarget : {false, true}) {
        Target* target = make("t");
        // target is captured by value because each pass of the loop makes a new one.
        target->onTick = [&, target, wholeTarget] {
            if (wholeTarget) {
                scheduler->unscheduleAllForTarget(target);
            } else {
                scheduler->unscheduleSelector(tick, target);
            }
        };
        scheduler->scheduleSelector(tick, target, 0.0f, false);
        scheduler->scheduleSelector(tock, target, 0.0f, false);
        log.clear();
        frames(3, 0.1f);
        if (wholeTarget) {
            // Unscheduling the whole target inside tick also stops tock in that frame, and both
            // timers' references are dropped.
            EXPECT_EQ(log, std::vector<std::string>{"t.tick"});
            EXPECT_EQ(target->retainCount(), 1u);
        } else {
            // Frame 1 arms both timers. Frame 2 fires tick, which removes itself, and still fires
            // tock beside it. Frame 3 fires only tock.
            EXPECT_EQ(log, (std::vector<std::string>{"t.tick", "t.tock", "t.tock"}));
            scheduler->unscheduleAllForTarget(target);
        }
    }
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistrationOrder) {
    Target* zero = make("zero");
    Target* five = make("five");
    Target* minusFiveA = make("m5a");
    Target* minusFiveB = make("m5b");
    Target* minusTen = make("m10");
    Target* system = make("system");
    scheduler->scheduleUpdateForTarget(zero, 0, false);
    scheduler->scheduleUpdateForTarget(five, 5, false);
    scheduler->scheduleUpdateForTarget(minusFiveA, -5, false);
    scheduler->scheduleUpdateForTarget(minusFiveB, -5, false);
    scheduler->scheduleUpdateForTarget(minusTen, -10, false);
    scheduler->scheduleUpdateForTarget(system, GEScheduler::kPrioritySystem, false);
    scheduler->update(0.25f);
    // Lower priorities run first, equal priorities run in registration order, and kPrioritySystem
    // runs ahead of even -10.
    EXPECT_EQ(log, (std::vector<std::string>{"system.update", "m10.update", "m5a.update", "m5b.update",
                                             "zero.update", "five.update"}));
    EXPECT_EQ(zero->m_updateDeltas, std::vector<float>{0.25f});
}

TEST_F(SchedulerTest, UpdateTargetThatUnschedulesItselfCompletesAndIsRemovedAtFrameEnd) {
    Target* quitter = make("quitter");
    Target* next = make("next");
    quitter->onUpdate = [&] { scheduler->unscheduleUpdateForTarget(quitter); };
    scheduler->scheduleUpdateForTarget(quitter, 0, false);
    scheduler->scheduleUpdateForTarget(next, 0, false);
    EXPECT_EQ(quitter->retainCount(), 2u);
    frames(2, 0.1f);
    // quitter finishes its frame-1 update and next still runs after it; in frame 2 only next runs.
    EXPECT_EQ(log, (std::vector<std::string>{"quitter.update", "next.update", "next.update"}));
    // The entry and its reference are gone once the frame ends.
    EXPECT_EQ(quitter->retainCount(), 1u);
}

TEST_F(SchedulerTest, ReschedulingAMarkedTargetRevivesItWithItsOldPriority) {
    Target* first = make("first");
    Target* reviver = make("reviver");
    Target* late = make("late");
    scheduler->scheduleUpdateForTarget(reviver, -1, false);
    scheduler->scheduleUpdateForTarget(first, -3, false);
    scheduler->scheduleUpdateForTarget(late, 0, false);
    first->onUpdate = [&] {
        scheduler->unscheduleUpdateForTarget(reviver);
        // Unscheduling and then rescheduling within one frame revives the marked entry; the new
        // priority 7 is not applied.
        scheduler->scheduleUpdateForTarget(reviver, 7, false);
    };
    frames(1, 0.1f);
    log.clear();
    first->onUpdate = nullptr;
    frames(1, 0.1f);
    // Still at -1: before the priority-0 target.
    EXPECT_EQ(log, (std::vector<std::string>{"first.update", "reviver.update", "late.update"}));
}

TEST_F(SchedulerTest, PausedTargetsKeepTheirElapsedTime) {
    Target* target = make("t");
    scheduler->scheduleSelector(tick, target, 1.0f, false);
    scheduler->scheduleUpdateForTarget(target, 0, false);
    scheduler->update(0.0f);
    scheduler->update(0.6f);
    scheduler->pauseTarget(target);
    EXPECT_TRUE(scheduler->isTargetPaused(target));
    frames(5, 1.0f);
    EXPECT_TRUE(target->m_ticks.empty());
    // Updates ran only at dt 0.0 and 0.6; the five paused frames reached neither the update nor
    // the timer.
    EXPECT_EQ(target->m_updateDeltas.size(), 2u);
    scheduler->resumeTarget(target);
    scheduler->update(0.5f);
    ASSERT_EQ(target->m_ticks.size(), 1u);
    // 0.6 before the pause plus 0.5 after it reaches the 1.0 interval, so paused time did not
    // count.
    EXPECT_FLOAT_EQ(target->m_ticks[0], 1.1f);
}

TEST_F(SchedulerTest, UnscheduleAllWithMinPriorityKeepsTheLowerOnes) {
    Target* system = make("system");
    Target* node = make("node");
    Target* timed = make("timed");
    scheduler->scheduleUpdateForTarget(system, GEScheduler::kPrioritySystem, false);
    scheduler->scheduleUpdateForTarget(node, 0, false);
    scheduler->scheduleSelector(tick, timed, 0.0f, false);
    // Removes the priority-0 update and the timer, keeping only the system-priority update, as the
    // log and retain counts below show.
    scheduler->unscheduleAllWithMinPriority(GEScheduler::kPriorityNonSystemMin);
    frames(2, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"system.update", "system.update"}));
    EXPECT_EQ(node->retainCount(), 1u);
    EXPECT_EQ(timed->retainCount(), 1u);
    scheduler->unscheduleAll();
    // unscheduleAll drops the system update as well.
    EXPECT_EQ(system->retainCount(), 1u);
}

TEST_F(SchedulerTest, NullTargetsAndUnknownSelectorsAreIgnored) {
    Target* target = make("t");
    scheduler->unscheduleSelector(tick, target);
    scheduler->unscheduleSelector(tick, nullptr);
    scheduler->unscheduleUpdateForTarget(nullptr);
    scheduler->unscheduleAllForTarget(nullptr);
    scheduler->pauseTarget(nullptr);
    // A null selector schedules nothing, so the target keeps only the fixture's reference.
    scheduler->scheduleSelector(nullptr, target, 1.0f, false);
    frames(1, 0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(target->retainCount(), 1u);
}

TEST_F(SchedulerTest, TimerScheduledByAnotherTimerRunsInTheSameWalk) {
    Target* first = make("first");
    Target* second = make("second");
    first->onTick = [&] {
        // second is scheduled from inside first's callback, while the scheduler is walking its
        // timers.
        scheduler->scheduleSelector(tock, second, 0.0f, false);
        first->onTick = nullptr;
    };
    scheduler->scheduleSelector(tick, first, 0.0f, false);
    frames(3, 0.1f);
    // The new timer is reached in the same walk (where it arms itself) and fires next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"first.tick", "first.tick", "second.tock"}));
}

}  // namespace
