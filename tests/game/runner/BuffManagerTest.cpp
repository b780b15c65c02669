/*
 * Tests TWLCharacterBuffManager on its own, with BuffLog standing in for the runner that every
 * buff reports to. Each test adds buffs with addBuff, moves time forward through fixedUpdate in
 * steps of kStep, and reads the result from findBuff, getStackCount, objects and the log. BuffLog
 * reads stack counts from the same manager and adds immortality to it from inside endings, so the
 * tests also cover buffs added while the manager is stepping or clearing its list. takeCalls
 * empties the log, so each check sees only the calls made since the one before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/game/course/CourseTestSupport.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/runner/CharacterBuffGiganticGinger.h"
#include "game/runner/CharacterBuffImmotal.h"
#include "game/runner/CharacterBuffInvincibleBoost.h"
#include "game/runner/CharacterBuffMagnet.h"
#include "game/runner/CharacterBuffMakeBearBean.h"
#include "game/runner/CharacterBuffShield.h"
#include "game/runner/TWLCharacterBuffManager.h"
#include "game/runner/TWLCharacterBuffProtocol.h"
#include "game/runner/TWLRunnerServices.h"
#include "tests/support/GameState.h"

using namespace VRKLibrary;

namespace {

// One step of a 60-per-second fixed update; 30 steps make 0.5 s.
constexpr float kStep = 1.0f / 60.0f;

// The runner as its buffs see it: every call in order. Like the runner, the
// end of the boost or of the giant size gives a short immortality through
// the same manager.
class BuffLog : public TWLCharacterBuffProtocol {
public:
    explicit BuffLog(TWLCharacterBuffManager* buffs) : manager(buffs) {}

    void startMagnet() override { calls.emplace_back("start magnet"); }
    void endMagnet() override { calls.emplace_back("end magnet"); }
    void startShield() override { calls.emplace_back("start shield"); }
    // The count is read after the change, so a second shield logs "shield 2" and losing one of two
    // logs "shield lost 1".
    void onShieldAdded() override { calls.push_back("shield " + std::to_string(manager->getStackCount(1))); }
    void onShieldRemoved() override { calls.push_back("shield lost " + std::to_string(manager->getStackCount(1))); }
    void endShield() override { calls.emplace_back("end shield"); }
    void startImmortal() override { calls.emplace_back("start immortal"); }
    void endImmortal() override { calls.emplace_back("end immortal"); }
    void startInvincibleBoost() override { calls.emplace_back("start boost"); }
    void endInvincibleBoost() override {
        calls.emplace_back("end boost");
        // This add happens inside the manager's own step or clear, which the clearing and in-step
        // tests depend on.
        manager->addBuff(std::make_unique<CharacterBuffImmotal>(2.0f));
    }
    void startGigantic() override { calls.emplace_back("start giant"); }
    void endGigantic() override {
        calls.emplace_back("end giant");
        manager->addBuff(std::make_unique<CharacterBuffImmotal>(2.0f));
    }
    void startBearBean() override { calls.emplace_back("start bear bean"); }
    void endBearBean() override { calls.emplace_back("end bear bean"); }

    // Not owned: it points at the fixture's manager, which is declared first and so destroyed
    // after the log.
    TWLCharacterBuffManager* manager;
    std::vector<std::string> calls;
};

class BuffManagerTest : public ::testing::Test {
protected:
    // The manager reports to the log and has its fixed update switched on before any test adds a
    // buff.
    void SetUp() override {
        buffs.owner = &log;
        buffs.fixedUpdateEnabled = true;
    }
    void TearDown() override {
        // The input-lock test creates these singletons; forgetting them keeps its play data,
        // locked or not, from reaching later tests.
        testsupport::forgetSingletons<TWLMainGamePlayDataManager, TWLRunnerServices>();
    }

    // Steps until the kind is gone; -1 when it outlives the limit.
    int stepsUntilGone(int kind, int limit) {
        // Counting starts at 1 and checks after each step, so the result is the step that removed
        // the buff, not the step that marked it finished.
        for (int i = 1; i <= limit; ++i) {
            buffs.fixedUpdate(kStep);
            if (buffs.findBuff(kind) == nullptr) {
                return i;
            }
        }
        return -1;
    }
    // Swapping hands back everything the log held, in order, and leaves it empty.
    std::vector<std::string> takeCalls() {
        std::vector<std::string> taken;
        taken.swap(log.calls);
        return taken;
    }

    // Declared before log, so it already exists when log is built with its address.
    TWLCharacterBuffManager buffs;
    BuffLog log{&buffs};
};

TEST_F(BuffManagerTest, ABuffEndsTheStepAfterItsTimeIsOver) {
    buffs.addBuff(std::make_unique<CharacterBuffMagnet>(0.51f));
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"start magnet"}));
    // Over at the 31st step (30 steps are 0.5 s), ended at the 32nd.
    EXPECT_EQ(stepsUntilGone(TWLCharacterBuff::kMagnet, 100), 32);
    // The ending is logged once, in the step that removes the buff.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"end magnet"}));
}

TEST_F(BuffManagerTest, ASecondMagnetRestartsTheFirstWithItsOwnTime) {
    buffs.addBuff(std::make_unique<CharacterBuffMagnet>(1.0f));
    // 45 steps are 0.75 s, so the second magnet comes while the first still runs.
    for (int i = 0; i < 45; ++i) {
        buffs.fixedUpdate(kStep);
    }
    // The second magnet merges into the running one: elapsed goes back to 0, the 1.0 duration
    // stays and the 10.0 is ignored, and no second object is added.
    buffs.addBuff(std::make_unique<CharacterBuffMagnet>(10.0f));
    TWLCharacterBuff* magnet = buffs.findBuff(TWLCharacterBuff::kMagnet);
    ASSERT_NE(magnet, nullptr);
    EXPECT_FLOAT_EQ(magnet->elapsed, 0.0f);
    EXPECT_FLOAT_EQ(magnet->duration, 1.0f);
    EXPECT_EQ(buffs.objects.size(), 1u);
    // One more second (and the step that ends it), not ten.
    EXPECT_EQ(stepsUntilGone(TWLCharacterBuff::kMagnet, 1000), 62);
    // Merging calls neither a new start nor an end, so the log holds one pair only.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"start magnet", "end magnet"}));
}

TEST_F(BuffManagerTest, ABuffTakenAgainJustAsItRunsOutKeepsRunning) {
    // 0.1 s is passed within seven steps, so after them the buff is marked finished but still in
    // the list, which is the state this test needs.
    buffs.addBuff(std::make_unique<CharacterBuffGiganticGinger>(0.1f));
    for (int i = 0; i < 7; ++i) {
        buffs.fixedUpdate(kStep);
    }
    ASSERT_TRUE(buffs.findBuff(TWLCharacterBuff::kGigantic)->finished);
    // Taken again before the step that would remove it, the buff is restarted: the next step keeps
    // it, and neither endGigantic nor a second startGigantic is called.
    buffs.addBuff(std::make_unique<CharacterBuffGiganticGinger>(0.1f));
    buffs.fixedUpdate(kStep);
    EXPECT_NE(buffs.findBuff(TWLCharacterBuff::kGigantic), nullptr);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"start giant"}));
}

TEST_F(BuffManagerTest, ShieldsStackToFiveAtMost) {
    // The first shield starts the buff through startShield only; onShieldAdded is logged from the
    // second shield on.
    buffs.addBuff(std::make_unique<CharacterBuffShield>(1));
    EXPECT_EQ(buffs.getStackCount(TWLCharacterBuff::kShield), 1);
    // Another shield of one stack adds one.
    buffs.addBuff(std::make_unique<CharacterBuffShield>(1));
    EXPECT_EQ(buffs.getStackCount(TWLCharacterBuff::kShield), 2);
    // A shield of three stacks brings fewer held stacks up to three.
    buffs.removeOneStack(TWLCharacterBuff::kShield);
    buffs.addBuff(std::make_unique<CharacterBuffShield>(3));
    EXPECT_EQ(buffs.getStackCount(TWLCharacterBuff::kShield), 3);
    // On three stacks, four single shields take the count to 4 and 5, then it stays at 5;
    // onShieldAdded is still called each time, hence "shield 5" three times.
    for (int i = 0; i < 4; ++i) {
        buffs.addBuff(std::make_unique<CharacterBuffShield>(1));
    }
    EXPECT_EQ(buffs.getStackCount(TWLCharacterBuff::kShield), 5);
    EXPECT_EQ(buffs.objects.size(), 1u);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"start shield", "shield 2", "shield lost 1", "shield 3", "shield 4",
                                                     "shield 5", "shield 5", "shield 5"}));

    // Shields last until their stacks are gone.
    for (int i = 0; i < 600; ++i) {
        buffs.fixedUpdate(kStep);
    }
    EXPECT_EQ(buffs.getStackCount(TWLCharacterBuff::kShield), 5);
    for (int i = 0; i < 5; ++i) {
        buffs.removeOneStack(TWLCharacterBuff::kShield);
    }
    EXPECT_EQ(buffs.getStackCount(TWLCharacterBuff::kShield), 0);
    // Taking a stack at 0 leaves 0; the buff is still found here and leaves the list only at the
    // second step after.
    buffs.removeOneStack(TWLCharacterBuff::kShield);
    EXPECT_EQ(buffs.getStackCount(TWLCharacterBuff::kShield), 0);
    EXPECT_EQ(stepsUntilGone(TWLCharacterBuff::kShield, 10), 2);
    EXPECT_EQ(takeCalls().back(), "end shield");
    // Nothing to take a stack from: nothing happens.
    buffs.removeOneStack(TWLCharacterBuff::kShield);
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(BuffManagerTest, ClearingEndsEveryBuffOnceAndKeepsWhatTheirEndingsAdd) {
    // The endings expected below follow this order of adding.
    buffs.addBuff(std::make_unique<CharacterBuffImmotal>(5.0f));
    buffs.addBuff(std::make_unique<CharacterBuffInvincibleBoost>(5.0f));
    buffs.addBuff(std::make_unique<CharacterBuffShield>(2));
    buffs.addBuff(std::make_unique<CharacterBuffGiganticGinger>(5.0f));
    buffs.addBuff(std::make_unique<CharacterBuffMakeBearBean>(5.0f));
    // Drops the five start calls so the check sees only what clearing logs.
    takeCalls();

    buffs.clearBuffs();
    // The endings of the boost and the giant size each ask for immortality:
    // it comes once the old buffs are all gone, as one buff.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"end immortal", "end boost", "end shield", "end giant",
                                                     "end bear bean", "start immortal"}));
    // Both endings asked for a 2 s immortality, yet one object is left and one start is logged:
    // the second request joined the first.
    ASSERT_EQ(buffs.objects.size(), 1u);
    TWLCharacterBuff* immortal = buffs.findBuff(TWLCharacterBuff::kImmortal);
    ASSERT_NE(immortal, nullptr);
    EXPECT_FLOAT_EQ(immortal->duration, 2.0f);
    EXPECT_FLOAT_EQ(immortal->elapsed, 0.0f);
    // It runs its own time.
    EXPECT_EQ(stepsUntilGone(TWLCharacterBuff::kImmortal, 200), 122);
}

TEST_F(BuffManagerTest, ABuffAddedByAnEndingInAStepJoinsAfterTheStep) {
    // The boost sits between two long buffs, so its ending and the immortality it adds happen in
    // the middle of a step.
    buffs.addBuff(std::make_unique<CharacterBuffMagnet>(5.0f));
    buffs.addBuff(std::make_unique<CharacterBuffInvincibleBoost>(0.06f));
    buffs.addBuff(std::make_unique<CharacterBuffMakeBearBean>(5.0f));
    takeCalls();
    // 0.06 s is passed at the 4th step (0.0667 s) and the boost is removed at the 5th, where its
    // ending adds the immortality.
    EXPECT_EQ(stepsUntilGone(TWLCharacterBuff::kInvincibleBoost, 10), 5);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"end boost", "start immortal"}));
    // Magnet, bear bean and the new immortality, which is appended behind the buffs that were
    // already there.
    ASSERT_EQ(buffs.objects.size(), 3u);
    EXPECT_EQ(static_cast<TWLCharacterBuff*>(buffs.objects.back())->kind, TWLCharacterBuff::kImmortal);
    // Joined after the walk: not counted in the step that added it.
    EXPECT_FLOAT_EQ(buffs.findBuff(TWLCharacterBuff::kImmortal)->elapsed, 0.0f);
}

TEST_F(BuffManagerTest, TimersStandStillWhileInputIsLocked) {
    // Both singletons are forgotten again in TearDown.
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    // As the run screen hands it over.
    TWLRunnerServices::getInstance()->setPlayDataSource(play);
    buffs.addBuff(std::make_unique<CharacterBuffMagnet>(0.51f));
    // Locked after the magnet is added, so the lock covers its whole timer.
    play->setInputLocked(true);
    // 120 steps are 2 s, about four times the magnet's 0.51 s, yet elapsed stays 0.
    for (int i = 0; i < 120; ++i) {
        buffs.fixedUpdate(kStep);
    }
    ASSERT_NE(buffs.findBuff(TWLCharacterBuff::kMagnet), nullptr);
    EXPECT_FLOAT_EQ(buffs.findBuff(TWLCharacterBuff::kMagnet)->elapsed, 0.0f);
    play->setInputLocked(false);
    // Once unlocked, the magnet runs from 0 and needs the same 32 steps as in the first test.
    EXPECT_EQ(stepsUntilGone(TWLCharacterBuff::kMagnet, 100), 32);
}

}  // namespace
