/*
 * Checks GEActionManager's stepping, removal, pausing, tag lookup and reference counting through
 * ScriptedAction, which appends "name:step", "name:stop" and "name:dead" to a shared log so each
 * test compares the log with an expected order. Each test gets a fresh manager, released in
 * TearDown before the autorelease pool is popped. Most tests pop the pool after adding actions, so
 * the manager holds the only reference and each "dead" entry marks the moment the manager releases
 * that action. Callbacks run inside step or stop, which lets a test remove, add or pause actions
 * in the middle of the manager's walk.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/core/GEAction.h"
#include "engine/core/GEActionManager.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GENode.h"
#include "engine/core/GEPoolManager.h"

using namespace engine;

namespace {

// Writes what happens to it into a shared log; done after a set number of steps.
class ScriptedAction : public GEAction {
public:
    ScriptedAction(std::string name, std::vector<std::string>* log, int stepsUntilDone = 1000)
        : m_name(std::move(name)), m_log(log), m_stepsUntilDone(stepsUntilDone) {}
    // Logging at destruction shows exactly when the last reference goes, which is how the tests
    // tell a release from a stop.
    ~ScriptedAction() override { m_log->push_back(m_name + ":dead"); }

    // The step is logged before onStep runs, so anything a callback causes appears after
    // "name:step".
    void step(float) override {
        m_log->push_back(m_name + ":step");
        ++m_steps;
        if (onStep) {
            onStep();
        }
    }
    // With stepsUntilDone 1 the action is done after its first step; with the default of 1000 it
    // never finishes within these tests.
    bool isDone() override { return m_steps >= m_stepsUntilDone; }
    // The stop is logged before the base stop and before onStop, so a callback's effects follow
    // "name:stop".
    void stop() override {
        m_log->push_back(m_name + ":stop");
        GEAction::stop();
        if (onStop) {
            onStop();
        }
    }

    std::function<void()> onStep;
    std::function<void()> onStop;

private:
    std::string m_name;
    std::vector<std::string>* m_log;
    int m_stepsUntilDone;
    int m_steps = 0;
};

class ActionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GEDirector::sharedDirector();
        manager = new GEActionManager();
    }
    void TearDown() override {
        manager->release();
        GEPoolManager::sharedPoolManager()->pop();
    }

    // Owned by the test; the manager retains what it keeps.
    ScriptedAction* make(const std::string& name, int stepsUntilDone = 1000) {
        // Starts with one reference, which autorelease hands to the pool; popping the pool leaves
        // only whatever the manager retained.
        auto* action = new ScriptedAction(name, &log, stepsUntilDone);
        action->autorelease();
        return action;
    }

    static int count(const std::vector<std::string>& log, const std::string& entry) {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

    GEActionManager* manager = nullptr;
    std::vector<std::string> log;
};

TEST_F(ActionManagerTest, StartsActionsAndStepsTargetsInCreationOrder) {
    GENode* a = GENode::create();
    GENode* b = GENode::create();
    ScriptedAction* first = make("a1");
    manager->addAction(first, a, false);
    EXPECT_EQ(first->getTarget(), a);
    EXPECT_EQ(first->getOriginalTarget(), a);
    manager->addAction(make("b1"), b, false);
    // a's only action is removed, so a's entry goes; adding a2 makes a new entry after b's, which
    // is why b1 steps before a2.
    manager->removeAllActionsFromTarget(a);
    manager->addAction(make("a2"), a, false);

    log.clear();
    manager->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"b1:step", "a2:step"}));
}

TEST_F(ActionManagerTest, FinishedActionIsStoppedThenReleasedAndTheEntryLetsGoOfTheTarget) {
    GENode* node = GENode::create();
    node->retain();
    ScriptedAction* action = make("x", 2);
    manager->addAction(action, node, false);
    // The pop also drops the node's autorelease reference, leaving 2: the test's retain and the
    // manager's entry.
    GEPoolManager::sharedPoolManager()->pop();  // only the manager holds the action now
    EXPECT_EQ(node->retainCount(), 2u);

    manager->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"x:step"}));
    // The second step reaches stepsUntilDone 2, so the action is stopped, then released, and the
    // empty entry lets go of the node.
    manager->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"x:step", "x:step", "x:stop", "x:dead"}));
    EXPECT_EQ(node->retainCount(), 1u);
    node->release();
}

TEST_F(ActionManagerTest, ActionStoppingAllActionsOfItsNodeFinishesItsStepAndIsNotStopped) {
    GENode* node = GENode::create();
    node->retain();
    ScriptedAction* killer = make("killer", 1);  // would be done: must not be stopped anyway
    killer->onStep = [&] {
        manager->removeAllActionsFromTarget(node);
        log.push_back("killer:after-remove");
    };
    manager->addAction(killer, node, false);
    manager->addAction(make("later"), node, false);
    GEPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(node->retainCount(), 2u);  // the test and the manager's entry

    manager->update(0.1f);
    // later dies at the removal, before the callback returns; killer stays alive until its own
    // step ends and is then released without a stop, even though isDone is true.
    EXPECT_EQ(log, (std::vector<std::string>{"killer:step", "later:dead", "killer:after-remove", "killer:dead"}));
    EXPECT_EQ(count(log, "killer:stop"), 0);
    // The entry is gone: it no longer retains the node.
    EXPECT_EQ(node->retainCount(), 1u);
    node->release();
}

TEST_F(ActionManagerTest, InstantActionRunFromAnotherStepRunsInTheSameFrame) {
    GENode* node = GENode::create();
    ScriptedAction* spawner = make("spawner");
    spawner->onStep = [&] {
        if (count(log, "instant:step") == 0) {
            manager->addAction(make("instant", 1), node, false);
        }
    };
    manager->addAction(spawner, node, false);

    manager->update(0.1f);
    // instant is added during spawner's step yet still steps and stops in the same update. It is
    // not dead yet because the pool still holds its autorelease reference; the pop below frees it.
    EXPECT_EQ(log, (std::vector<std::string>{"spawner:step", "instant:step", "instant:stop"}));
    GEPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(count(log, "instant:dead"), 1);
}

TEST_F(ActionManagerTest, RemovalDuringAWalkNeitherSkipsNorRepeatsActions) {
    struct Case {
        const char* name;
        int remover;   // index of the action that removes
        int removed;   // index of the action it removes
        std::vector<std::string> expected;
    };
    // Removing an action that has not had its turn kills it at once and it never steps; removing
    // one that already stepped, or the remover itself, kills it right after the remover's step.
    const std::vector<Case> cases = {
        {"first removes the second", 0, 1, {"0:step", "1:dead", "2:step", "3:step"}},
        {"second removes the first", 1, 0, {"0:step", "1:step", "0:dead", "2:step", "3:step"}},
        {"third removes the first", 2, 0, {"0:step", "1:step", "2:step", "0:dead", "3:step"}},
        {"second removes itself", 1, 1, {"0:step", "1:step", "1:dead", "2:step", "3:step"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        GENode* node = GENode::create();
        std::vector<ScriptedAction*> actions;
        for (int i = 0; i < 4; ++i) {
            actions.push_back(make(std::to_string(i)));
            manager->addAction(actions.back(), node, false);
        }
        GEAction* victim = actions[c.removed];
        actions[c.remover]->onStep = [this, victim] { manager->removeAction(victim); };
        GEPoolManager::sharedPoolManager()->pop();

        manager->update(0.1f);
        EXPECT_EQ(log, c.expected);
        // Whatever was removed was never stopped.
        EXPECT_EQ(count(log, std::to_string(c.removed) + ":stop"), 0);
        // Empties the node's list so the next case starts with no actions left in the manager.
        manager->removeAllActionsFromTarget(node);
    }
}

TEST_F(ActionManagerTest, RemovingActionsReleasesThemWithoutStoppingThem) {
    GENode* node = GENode::create();
    manager->addAction(make("a"), node, false);
    manager->addAction(make("b"), node, false);
    GEPoolManager::sharedPoolManager()->pop();
    manager->removeAllActionsFromTarget(node);
    // Removal releases in reverse order of adding, and neither action is stopped.
    EXPECT_EQ(log, (std::vector<std::string>{"b:dead", "a:dead"}));
}

TEST_F(ActionManagerTest, PauseIsReadOnceAtTheStartOfEachTargetsTurn) {
    GENode* a = GENode::create();
    GENode* b = GENode::create();
    ScriptedAction* pauser = make("a");
    manager->addAction(pauser, a, false);
    manager->addAction(make("a2"), a, false);
    manager->addAction(make("b"), b, false);
    // Pausing itself waits for the next frame; pausing a later target counts now.
    pauser->onStep = [&] {
        manager->pauseTarget(a);
        manager->pauseTarget(b);
    };
    manager->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:step", "a2:step"}));
    log.clear();
    manager->update(0.1f);
    EXPECT_TRUE(log.empty());
    // Only b is resumed, so a stays paused and only b steps.
    manager->resumeTarget(b);
    manager->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"b:step"}));
}

TEST_F(ActionManagerTest, ATargetWithoutActionsDoesNotRememberAPause) {
    GENode* node = GENode::create();
    // There is no entry for the node yet, so the pause has nothing to mark and the later entry
    // starts unpaused.
    manager->pauseTarget(node);
    manager->addAction(make("a"), node, false);
    manager->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:step"}));
}

TEST_F(ActionManagerTest, NewEntryTakesItsPausedFlagFromTheCallerButAnExistingOneKeepsItsOwn) {
    GENode* node = GENode::create();
    manager->addAction(make("a"), node, true);
    // The entry already exists as paused; adding with false does not unpause it.
    manager->addAction(make("b"), node, false);
    manager->update(0.1f);
    EXPECT_TRUE(log.empty());
    manager->resumeTarget(node);
    manager->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:step", "b:step"}));
}

TEST_F(ActionManagerTest, TagLookupsFindTheFirstMatchOnly) {
    GENode* node = GENode::create();
    ScriptedAction* untagged = make("untagged");
    ScriptedAction* first = make("first");
    ScriptedAction* second = make("second");
    first->setTag(7);
    second->setTag(7);
    manager->addAction(untagged, node, false);
    manager->addAction(first, node, false);
    manager->addAction(second, node, false);

    // The untagged action is found with kInvalidTag, the value an untagged action carries.
    EXPECT_EQ(manager->getActionByTag(GEAction::kInvalidTag, node), untagged);
    EXPECT_EQ(manager->getActionByTag(7, node), first);
    EXPECT_EQ(manager->getActionByTag(8, node), nullptr);
    EXPECT_EQ(manager->getActionByTag(7, GENode::create()), nullptr);

    // Each removal by tag removes only the first match, so second becomes the match once first is
    // gone.
    manager->removeActionByTag(7, node);
    EXPECT_EQ(manager->getActionByTag(7, node), second);
    manager->removeActionByTag(7, node);
    EXPECT_EQ(manager->getActionByTag(7, node), nullptr);
    EXPECT_EQ(manager->getActionByTag(GEAction::kInvalidTag, node), untagged);
}

TEST_F(ActionManagerTest, NullAndUnknownArgumentsAreIgnored) {
    GENode* node = GENode::create();
    manager->removeAction(nullptr);
    manager->removeAllActionsFromTarget(nullptr);
    manager->removeAllActionsFromTarget(node);
    manager->pauseTarget(nullptr);
    manager->resumeTarget(node);
    manager->removeActionByTag(1, node);
    // An action never started has no target and belongs to no list.
    manager->removeAction(make("loose"));
    manager->update(0.1f);
    EXPECT_TRUE(log.empty());
}

TEST_F(ActionManagerTest, AStopThatRemovesItsOwnActionDoesNotLeakIt) {
    GENode* node = GENode::create();
    ScriptedAction* action = make("a", 1);
    // The stop callback removes all of the node's actions, including the one being stopped; the
    // log shows it dies exactly once.
    action->onStop = [&] { manager->removeAllActionsFromTarget(node); };
    manager->addAction(action, node, false);
    GEPoolManager::sharedPoolManager()->pop();
    manager->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:step", "a:stop", "a:dead"}));
}

TEST_F(ActionManagerTest, DestroyingTheManagerReleasesEveryActionAndTarget) {
    GENode* node = GENode::create();
    node->retain();
    const unsigned int baseline = node->retainCount();
    manager->addAction(make("a"), node, false);
    manager->addAction(make("b"), GENode::create(), false);
    GEPoolManager::sharedPoolManager()->pop();
    // baseline is 2 (the creation reference plus the test's retain); the pop dropped the creation
    // reference and the entry's reference goes with the manager, leaving baseline - 1.
    manager->release();
    // A new manager replaces the released one so that TearDown has one to release.
    manager = new GEActionManager();
    EXPECT_EQ(count(log, "a:dead"), 1);
    EXPECT_EQ(count(log, "b:dead"), 1);
    EXPECT_EQ(node->retainCount(), baseline - 1);
    node->release();
}

// Two nodes whose addresses differ only above bit 31 must keep separate lists.
TEST_F(ActionManagerTest, TargetsAreKeyedByTheirFullAddress) {
    if (sizeof(void*) < 8) {
        GTEST_SKIP() << "only meaningful with 64-bit pointers";
    }
    const size_t length = 1 << 16;
    // MAP_FIXED_NOREPLACE makes mmap fail rather than replace an existing mapping; both addresses
    // share their low 32 bits and differ only above bit 31.
    void* low = mmap(reinterpret_cast<void*>(0x7e0000000000ULL), length, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    void* high = mmap(reinterpret_cast<void*>(0x7e0100000000ULL), length, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    // The test is skipped if either mapping fails or the kernel places them so that their low 32
    // bits differ.
    if (low == MAP_FAILED || high == MAP_FAILED ||
        (reinterpret_cast<uintptr_t>(low) & 0xffffffffu) != (reinterpret_cast<uintptr_t>(high) & 0xffffffffu)) {
        if (low != MAP_FAILED) munmap(low, length);
        if (high != MAP_FAILED) munmap(high, length);
        GTEST_SKIP() << "could not place two nodes 4 GiB apart";
    }
    {
        // The test keeps one reference to each, so neither is ever deleted.
        GENode* a = new (low) GENode();
        GENode* b = new (high) GENode();
        manager->addAction(make("a"), a, false);
        // b's entry is paused, so if the two addresses shared one entry, a's action would be
        // paused too or b's would step; only "a:step" shows two separate lists.
        manager->addAction(make("b"), b, true);
        manager->update(0.1f);
        EXPECT_EQ(log, (std::vector<std::string>{"a:step"}));
        EXPECT_EQ(manager->getActionByTag(GEAction::kInvalidTag, b)->getTarget(), b);
        manager->removeAllActionsFromTarget(a);
        manager->removeAllActionsFromTarget(b);
        a->~GENode();
        b->~GENode();
    }
    munmap(low, length);
    munmap(high, length);
}

}  // namespace
