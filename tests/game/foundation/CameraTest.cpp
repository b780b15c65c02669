/*
 * Tests the camera pool, the reset a reused camera gets, the TrailX state and the timing of
 * effects. RecordingEffect writes its ticks, its finish and its destruction to a shared Log, and
 * the tests compare that log exactly. Each test forgets the VRKCameraManager singleton before and
 * after, so camera ids start from 0. Effects are heap objects pushed straight into
 * camera->effects; the expected logs show that the camera finishes and deletes an effect in the
 * same update its time runs out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/foundation/GameTestDoubles.h"
#include "game/foundation/VRKCamera.h"
#include "game/foundation/VRKCameraEffect.h"
#include "game/foundation/VRKCameraManager.h"
#include "game/foundation/VRKCameraStateTrailX.h"
#include "game/foundation/VRKStateNone.h"
#include "tests/support/GameState.h"

using gametest::Log;
using gametest::RunnerDouble;
using VRKLibrary::VRKCamera;
using VRKLibrary::VRKCameraEffect;
using VRKLibrary::VRKCameraManager;
using VRKLibrary::VRKCameraState;
using VRKLibrary::VRKCameraStateTrailX;

namespace {

// An effect that logs its ticks and its end: "tick shake 1", "finish shake", "dead shake".
class RecordingEffect : public VRKCameraEffect {
public:
    // The constructor sets the base-class fields remaining and interval; ticks, read in tick(), is
    // counted by the base class, and the expected logs show it is already 1 at the first tick.
    RecordingEffect(std::string name, float forSeconds, float every, Log* log) : m_name(std::move(name)), m_log(log) {
        remaining = forSeconds;
        interval = every;
    }
    // Logging on destruction is how the tests see that the camera or the manager deleted the
    // effect.
    ~RecordingEffect() override { m_log->push_back("dead " + m_name); }
    void tick(VRKCamera*) override { m_log->push_back("tick " + m_name + " " + std::to_string(ticks)); }
    void finish(VRKCamera*) override { m_log->push_back("finish " + m_name); }

private:
    std::string m_name;
    Log* m_log;
};

// Every test starts with a fresh camera pool.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::forgetSingletons<VRKCameraManager>(); }
    void TearDown() override { testsupport::forgetSingletons<VRKCameraManager>(); }

    Log log;
};

// getCamera hands back a camera whose useCount is 0 and makes a new one with the next id only when
// none is free: first id 0, then id 1 while 0 is taken, then 0 again once freed, with the count
// still 2.
TEST_F(CameraTest, AFreeCameraIsReusedAndATakenOneMakesTheNextId) {
    VRKCameraManager* manager = VRKCameraManager::getInstance();
    VRKCamera* first = manager->getCamera();
    EXPECT_EQ(first->cameraId, 0);
    EXPECT_EQ(manager->getCamera(), first);
    EXPECT_EQ(manager->getCameraCount(), 1u);

    first->useCount += 1;
    VRKCamera* second = manager->getCamera();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->cameraId, 1);

    // Given back, the lowest free id is handed out again.
    second->useCount += 1;
    first->useCount -= 1;
    EXPECT_EQ(manager->getCamera(), first);
    EXPECT_EQ(manager->getCameraCount(), 2u);
}

// Handing out a free camera again finishes and deletes its effects and zeroes its target,
// position, offset and use count, but leaves its state as TrailX.
TEST_F(CameraTest, AReusedCameraIsResetButKeepsItsState) {
    VRKCameraManager* manager = VRKCameraManager::getInstance();
    VRKCamera* camera = manager->getCamera();
    RunnerDouble runner(100, 50, 20, 40);
    camera->target = runner.position.get();
    camera->position = engine::GEPoint(7, 8);
    camera->offset = engine::GEPoint(-60, 0);
    camera->effects.push_back(new RecordingEffect("shake", 10, 1, &log));
    camera->changeState(VRKCameraStateTrailX::sharedInstance());
    // The update makes the requested state take effect before the camera is handed out again.
    camera->update(1.0f / 60);

    EXPECT_EQ(manager->getCamera(), camera);
    EXPECT_EQ(log, (Log{"finish shake", "dead shake"}));
    EXPECT_TRUE(camera->effects.empty());
    EXPECT_EQ(camera->target, nullptr);
    EXPECT_FLOAT_EQ(camera->position.x, 0);
    EXPECT_FLOAT_EQ(camera->position.y, 0);
    EXPECT_FLOAT_EQ(camera->offset.x, 0);
    EXPECT_EQ(camera->useCount, 0);
    EXPECT_EQ(camera->getCurrentState(), VRKCameraStateTrailX::sharedInstance());
}

// Selecting an id that is not in the pool clears the current camera rather than keeping the last
// one.
TEST_F(CameraTest, SelectingAnUnknownIdLeavesNoCurrentCamera) {
    VRKCameraManager* manager = VRKCameraManager::getInstance();
    EXPECT_EQ(manager->getCurrentCamera(), nullptr);
    VRKCamera* camera = manager->getCamera();
    manager->selectCamera(0);
    EXPECT_EQ(manager->getCurrentCamera(), camera);
    manager->selectCamera(5);
    EXPECT_EQ(manager->getCurrentCamera(), nullptr);
}

// Traced: the first update puts x at the runner's 100 plus the -60 offset, which is 40, and y at
// the offset's 12. After half a second at speed 600 the runner is at 400, so x is 340.
TEST_F(CameraTest, TrailXFollowsTheTargetsXAtTheOffsetAndHoldsTheOffsetsHeight) {
    VRKCamera* camera = VRKCameraManager::getInstance()->getCamera();
    RunnerDouble runner(100, 50, 20, 40);
    runner.speed = 600;
    camera->target = runner.position.get();
    camera->offset = engine::GEPoint(-60, 12);
    camera->changeState(VRKCameraStateTrailX::sharedInstance());

    // The request from the empty state applies at the first update.
    camera->update(1.0f / 60);
    EXPECT_FLOAT_EQ(camera->position.x, 40);
    EXPECT_FLOAT_EQ(camera->position.y, 12);

    runner.fixedUpdate(0.5f);
    // The target's height changes to show that TrailX takes y from the offset only.
    runner.position->point.y = 300;
    camera->update(1.0f / 60);
    EXPECT_FLOAT_EQ(camera->position.x, 340);
    EXPECT_FLOAT_EQ(camera->position.y, 12);
}

// With no target, x stays at 25 while y still moves to the offset's 12.
TEST_F(CameraTest, TrailXWithoutATargetKeepsItsX) {
    VRKCamera* camera = VRKCameraManager::getInstance()->getCamera();
    camera->position = engine::GEPoint(25, 90);
    camera->offset = engine::GEPoint(-60, 12);
    camera->changeState(VRKCameraStateTrailX::sharedInstance());
    camera->update(1.0f / 60);
    EXPECT_FLOAT_EQ(camera->position.x, 25);
    EXPECT_FLOAT_EQ(camera->position.y, 12);

    // The plain camera state leaves the camera where it is.
    camera->changeState(VRKCameraState::sharedInstance());
    camera->position = engine::GEPoint(25, 90);
    camera->update(1.0f / 60);
    EXPECT_FLOAT_EQ(camera->position.y, 90);
    // The plain state reports id -1 and TrailX reports id 0.
    EXPECT_EQ(camera->getCurrentState()->getStateId(), -1);
    EXPECT_EQ(VRKCameraStateTrailX::sharedInstance()->getStateId(), 0);
}

// With an interval, each tick takes one interval off remaining: 1.0 goes to 0.5 after the first
// tick and to 0 after the second, which finishes the effect.
TEST_F(CameraTest, AnEffectWithAnIntervalTicksOnThatIntervalUntilItsTimeIsUp) {
    VRKCamera* camera = VRKCameraManager::getInstance()->getCamera();
    auto* effect = new RecordingEffect("shake", 1.0f, 0.5f, &log);
    camera->effects.push_back(effect);

    camera->update(0.25f);
    EXPECT_TRUE(log.empty());
    camera->update(0.375f);  // elapsed 0.625: one tick, 0.125 carried
    EXPECT_EQ(log, (Log{"tick shake 1"}));
    EXPECT_FLOAT_EQ(effect->remaining, 0.5f);
    EXPECT_FLOAT_EQ(effect->elapsed, 0.125f);
    camera->update(0.375f);  // elapsed 0.5: the last tick finishes it in the same update
    EXPECT_EQ(log, (Log{"tick shake 1", "tick shake 2", "finish shake", "dead shake"}));
    EXPECT_TRUE(camera->effects.empty());
}

TEST_F(CameraTest, AnEffectWithoutAnIntervalTicksEveryUpdateAndSpendsTheElapsedTime) {
    VRKCamera* camera = VRKCameraManager::getInstance()->getCamera();
    auto* effect = new RecordingEffect("flash", 0.1f, 0.0f, &log);
    camera->effects.push_back(effect);
    camera->effects.push_back(new RecordingEffect("long", 5.0f, 0.0f, &log));

    camera->update(0.04f);
    EXPECT_FLOAT_EQ(effect->remaining, 0.06f);
    EXPECT_FLOAT_EQ(effect->elapsed, 0.0f);
    camera->update(0.04f);
    camera->update(0.04f);
    EXPECT_EQ(log, (Log{"tick flash 1", "tick long 1", "tick flash 2", "tick long 2", "tick flash 3", "finish flash",
                        "dead flash", "tick long 3"}));
    ASSERT_EQ(camera->effects.size(), 1u);
}

// The same pointer listed twice with no time left is ticked, finished and deleted once, both
// entries are removed, and the next effect still ticks.
TEST_F(CameraTest, AnEffectListedTwiceIsFinishedOnceAndEveryEntryGoes) {
    VRKCamera* camera = VRKCameraManager::getInstance()->getCamera();
    auto* effect = new RecordingEffect("twice", 0.0f, 0.0f, &log);
    camera->effects.push_back(effect);
    camera->effects.push_back(effect);
    camera->effects.push_back(new RecordingEffect("after", 5.0f, 0.0f, &log));
    camera->update(0.01f);
    EXPECT_EQ(log, (Log{"tick twice 1", "finish twice", "dead twice", "tick after 1"}));
    EXPECT_EQ(camera->effects.size(), 1u);
}

// Deleting the manager deletes the effects without finishing them, since only "dead" is logged,
// and leaves no instance behind.
TEST_F(CameraTest, TheManagerDestroysItsCamerasAndTheirEffects) {
    VRKCamera* camera = VRKCameraManager::getInstance()->getCamera();
    camera->effects.push_back(new RecordingEffect("left", 5.0f, 0.0f, &log));
    delete VRKCameraManager::getInstance();
    EXPECT_EQ(log, (Log{"dead left"}));
    EXPECT_EQ(VRKCameraManager::existingInstance(), nullptr);
}

}  // namespace
