/*
 * Tests a screen driven frame by frame through a director whose clock moves only by the
 * microseconds each test gives it. The fixture runs a scene holding one RecordingScreen, and each
 * test compares the strings logged by the screen, its states and its objects. Those strings show
 * when fixed steps and per-frame updates run, how requested states apply, how objects and their
 * nodes are held and put into layers, how a camera moves the world layer, and what leaving or
 * releasing a screen gives back. The last test checks the defaults of BlankET.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/game/foundation/ScreenTestSupport.h"
#include "engine/core/GEArray.h"
#include "engine/core/GENode.h"
#include "game/foundation/BlankET.h"
#include "game/foundation/VRKCamera.h"
#include "game/foundation/VRKCameraManager.h"
#include "game/foundation/VRKCameraStateTrailX.h"
#include "game/foundation/VRKStateNone.h"
#include "tests/support/GameState.h"

using engine::GENode;
using engine::GEScene;
using gametest::kSixtieth;
using gametest::kThirtieth;
using gametest::Log;
using gametest::RecordingObject;
using gametest::RecordingScreen;
using gametest::RecordingState;
using gametest::RunnerDouble;
using VRKLibrary::BlankET;
using VRKLibrary::VRKCamera;
using VRKLibrary::VRKCameraManager;
using VRKLibrary::VRKStateNone;

namespace {

// A running scene holding one recording screen; frames go through the director.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = GEScene::create();
        // The interval is one sixtieth of a second, so a frame of kSixtieth (16667 µs) is just
        // long enough for a fixed step.
        screen = new RecordingScreen(&log, 1.0f / 60);
        scene->addChild(screen);
        stepped.director->runWithScene(scene);
    }
    void TearDown() override {
        // The pool goes before the scene does: the screen must not hold one of its cameras then.
        screen->setCamera(nullptr);
        // Matches the new in SetUp; the scene's hold on the screen is separate from this one.
        screen->release();
        // Resets the camera manager so that the next test starts with a fresh pool of cameras.
        testsupport::forgetSingletons<VRKCameraManager>();
    }

    // Runs the frame in which the scene enters and the one that arms the timers.
    void enterAndArm() {
        // In the first frame the scene enters and "build" is logged; neither frame runs a fixed or
        // a frame update.
        stepped.frame(kSixtieth);
        stepped.frame(kSixtieth);
        // Drops "build" so that each test's expectations start at its first real step.
        log.clear();
    }

    // Counts only entries equal to the whole string, so "fixed" would not match "fixed 0.0166".
    size_t countOf(const std::string& entry) const { return static_cast<size_t>(std::count(log.begin(), log.end(), entry)); }

    Log log;
    gametest::SteppedDirector stepped;
    GEScene* scene = nullptr;
    RecordingScreen* screen = nullptr;
};

TEST_F(ScreenTest, TheFirstFrameAfterEnteringStepsNothing) {
    stepped.frame(kSixtieth);
    EXPECT_EQ(log, (Log{"build"}));
    EXPECT_TRUE(screen->updatesScheduled);
    stepped.frame(kSixtieth);
    EXPECT_EQ(log, (Log{"build"}));
    stepped.frame(kSixtieth);
    // Only the third frame steps. 16667 µs is 0.016667 s, and its first six characters give "fixed
    // 0.0166".
    EXPECT_EQ(log, (Log{"build", "fixed 0.0166", "frame"}));
}

TEST_F(ScreenTest, ASlowFrameGivesOneFixedStepOfItsWholeTimeWithNoCatchUp) {
    enterAndArm();
    // One 33333 µs frame gives a single fixed step with dt 0.0333, not two steps of a sixtieth.
    stepped.frame(kThirtieth);
    EXPECT_EQ(log, (Log{"fixed 0.0333", "frame"}));
    // Nothing was carried over: a short frame is below the interval again.
    stepped.frame(10000);
    EXPECT_EQ(log, (Log{"fixed 0.0333", "frame", "frame"}));
    // The two 10000 µs frames add up to 20000 µs since the last fixed step, which passes the
    // interval and gives dt 0.0200.
    stepped.frame(10000);
    EXPECT_EQ(log, (Log{"fixed 0.0333", "frame", "frame", "fixed 0.0200", "frame"}));
}

TEST_F(ScreenTest, TwoRequestedStatesApplyOverTwoFixedStepsInOrder) {
    RecordingState run("run", 1, &log);
    RecordingState jump("jump", 2, &log);
    enterAndArm();
    // Both requests are logged at once. Each fixed step then applies only one queued state before
    // it executes.
    screen->changeState(&run);
    screen->changeState(&jump);
    stepped.frame(kSixtieth);
    stepped.frame(kSixtieth);
    // Run is entered in the first step; run exits and jump enters only in the second.
    EXPECT_EQ(log, (Log{"requested run", "requested jump", "fixed 0.0166", "enter run", "execute run 0.0166", "frame",
                        "fixed 0.0166", "exit run", "enter jump", "execute jump 0.0166", "frame"}));
}

TEST_F(ScreenTest, ObjectsAreSteppedFromTheFrontByTheirOwnSwitches) {
    auto* both = new RecordingObject("both", &log);
    both->fixedUpdateEnabled = true;
    both->frameUpdateEnabled = true;
    auto* fixedOnly = new RecordingObject("fixedOnly", &log);
    fixedOnly->fixedUpdateEnabled = true;
    auto* frameOnly = new RecordingObject("frameOnly", &log);
    frameOnly->frameUpdateEnabled = true;
    auto* resting = new RecordingObject("resting", &log);
    for (RecordingObject* object : {both, fixedOnly, frameOnly, resting}) {
        // Objects are stepped in the order they were added.
        screen->addObject(object, 1, 0);
    }
    enterAndArm();
    stepped.frame(kSixtieth);
    // Each object's fixed update follows the screen's own onFixedUpdate, and each frame update
    // follows the screen's onFrameUpdate. "resting" has neither switch on, so it logs nothing.
    EXPECT_EQ(log, (Log{"fixed 0.0166", "fixed both 0.0166", "fixed fixedOnly 0.0166", "frame", "frame both",
                        "frame frameOnly"}));
}

TEST_F(ScreenTest, LeavingStopsEverythingAndEnteringAgainRebuildsAndRestarts) {
    RecordingState run("run", 1, &log);
    RecordingState jump("jump", 2, &log);
    screen->statesOnBuild = {&run};
    enterAndArm();
    stepped.frame(kSixtieth);
    ASSERT_EQ(screen->getCurrentState(), &run);

    // Keeps the screen alive after the scene lets it go, so that the test can add it back.
    screen->retain();
    screen->removeFromParent(true);
    // Leaving calls releaseUI at once, which logs "release", and unschedules both updates.
    EXPECT_FALSE(screen->updatesScheduled);
    // The way back to the empty state waits for the next step.
    EXPECT_EQ(screen->getQueuedState(), VRKStateNone::sharedInstance());
    stepped.frame(kSixtieth);
    stepped.frame(kSixtieth);
    // The two frames after leaving add nothing, because the screen is no longer stepped.
    EXPECT_EQ(log, (Log{"fixed 0.0166", "enter run", "execute run 0.0166", "frame", "release"}));

    log.clear();
    screen->statesOnBuild = {&jump};
    scene->addChild(screen);
    // Balances the retain above now that the scene holds the screen again.
    screen->release();
    EXPECT_TRUE(screen->updatesScheduled);
    stepped.frame(kSixtieth);  // arms the new timers
    stepped.frame(kSixtieth);
    stepped.frame(kSixtieth);
    // The pending empty state comes first, then what the new build asked for.
    EXPECT_EQ(log, (Log{"build", "requested jump", "fixed 0.0166", "exit run", "frame", "fixed 0.0166", "enter jump",
                        "execute jump 0.0166", "frame"}));
}

TEST_F(ScreenTest, AnObjectsNodeGoesIntoTheGivenLayerAtTheGivenZ) {
    auto* object = new RecordingObject("a", &log);
    object->setNode(GENode::create());
    screen->addObject(object, 2, 5);
    // The screen takes one use of the object.
    EXPECT_EQ(object->useCount, 1);
    EXPECT_EQ(object->getNode()->getParent(), screen->getLayer(2));
    EXPECT_EQ(object->getNode()->getZOrder(), 5);

    // A layer the screen does not have: the object is held, its node not shown.
    auto* stray = new RecordingObject("stray", &log);
    stray->setNode(GENode::create());
    screen->addObject(stray, 3, 0);
    EXPECT_EQ(stray->useCount, 1);
    // Layer 3 is out of range, since layers run from 0 to 2. The object is still held, but its
    // node gets no parent.
    EXPECT_EQ(stray->getNode()->getParent(), nullptr);
    EXPECT_EQ(screen->objects.size(), 2u);
    EXPECT_EQ(screen->getLayer(-1), nullptr);
    EXPECT_EQ(screen->getLayer(3), nullptr);
}

TEST_F(ScreenTest, ReleasingObjectsLetsGoOfOneUseAndDestroysTheLastHolders) {
    // A second screen on the stack that is never added to the scene, used only as another holder.
    RecordingScreen other(&log, 1.0f / 60);
    auto* shared = new RecordingObject("shared", &log);
    shared->setNode(GENode::create());
    auto* own = new RecordingObject("own", &log);
    screen->addObject(shared, 1, 0);
    screen->addObject(own, 1, 0);
    // A node shows in one place only: the other screen holds the object without showing it.
    other.addObject(shared, 0, 0);
    ASSERT_EQ(shared->useCount, 2);
    // A node added straight to a layer, without an object, to show that releasing clears those
    // too.
    screen->getLayer(1)->addChild(GENode::create());

    screen->releaseAllObjects();
    // Only "own" dies here; "shared" still has the other screen's use.
    EXPECT_EQ(log, (Log{"dead own"}));
    EXPECT_EQ(shared->useCount, 1);
    EXPECT_TRUE(screen->objects.empty());
    for (int i = 0; i < 3; ++i) {
        engine::GEArray* children = screen->getLayer(i)->getChildren();
        EXPECT_TRUE(children == nullptr || children->count() == 0) << "layer " << i;
    }
    // The shared node is detached even though the object lives on.
    EXPECT_EQ(shared->getNode()->getParent(), nullptr);

    other.releaseAllObjects();
    // The other screen held the last use, so "shared" is destroyed now.
    EXPECT_EQ(log, (Log{"dead own", "dead shared"}));
}

TEST_F(ScreenTest, RemovingAllChildrenLeavesThreeEmptyLayers) {
    screen->getLayer(1)->addChild(GENode::create());
    // By its id: a new layer may take the freed one's address.
    const unsigned int oldWorld = screen->getLayer(1)->getObjectID();
    // Afterwards the screen again has exactly its three layers, now new and empty.
    screen->removeAllChildren(true);
    ASSERT_NE(screen->getChildren(), nullptr);
    EXPECT_EQ(screen->getChildren()->count(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(screen->getLayer(i), nullptr);
        EXPECT_EQ(screen->getLayer(i)->getChildren() == nullptr ? 0u : screen->getLayer(i)->getChildren()->count(), 0u);
    }
    EXPECT_NE(screen->getLayer(1)->getObjectID(), oldWorld);
    // The new layers are part of the running scene.
    stepped.frame(kSixtieth);
    // The new layers were added to a running screen, so they run from the next frame on.
    EXPECT_TRUE(screen->getLayer(1)->isRunning());
}

TEST_F(ScreenTest, TheCameraMovesTheWorldLayerEveryDrawnFrame) {
    VRKCamera* camera = VRKCameraManager::getInstance()->getCamera();
    screen->setCamera(camera);
    // Setting the camera takes one use of it from the pool.
    EXPECT_EQ(camera->useCount, 1);
    RunnerDouble runner(100, 0, 20, 40);
    camera->target = runner.position.get();
    camera->offset = engine::GEPoint(-60, 10);
    camera->changeState(VRKLibrary::VRKCameraStateTrailX::sharedInstance());

    stepped.frame(kSixtieth);
    // With target x 100 and offset x -60, the world layer (layer 1) moves to -40; layer 0 stays at
    // 0.
    EXPECT_FLOAT_EQ(screen->getLayer(1)->getPosition().x, -40);
    EXPECT_FLOAT_EQ(screen->getLayer(1)->getPosition().y, -10);
    EXPECT_FLOAT_EQ(screen->getLayer(0)->getPosition().x, 0);
    runner.position->point.x = 400;
    stepped.frame(kSixtieth);
    // Moving the target to 400 gives 400 - 60 = 340, so the layer moves to -340.
    EXPECT_FLOAT_EQ(screen->getLayer(1)->getPosition().x, -340);
    // The camera stepped once per drawn frame, at the animation interval.
    EXPECT_EQ(camera->getStepsInState(), 2);
    // Two drawn frames at the 1/60 animation interval give 2/60 seconds in the state.
    EXPECT_FLOAT_EQ(camera->getSecondsInState(), 2.0f / 60);
}

TEST_F(ScreenTest, AScreenThatGoesGivesItsCameraAndObjectsBack) {
    VRKCamera* camera = VRKCameraManager::getInstance()->getCamera();
    {
        auto* leaving = new RecordingScreen(&log, 1.0f / 60);
        leaving->setCamera(camera);
        leaving->addObject(new RecordingObject("held", &log), 1, 0);
        // This is the screen's only reference, so it is destroyed here.
        leaving->release();
    }
    // The destroyed screen gave its camera use back and destroyed the object it alone held.
    EXPECT_EQ(camera->useCount, 0);
    EXPECT_EQ(log, (Log{"dead held"}));
    // The returned camera is handed out again.
    EXPECT_EQ(VRKCameraManager::getInstance()->getCamera(), camera);
}

TEST(BlankScreenTest, StepsAtASixtiethTakesTouchesAndBindsNothing) {
    class Blank : public BlankET {
    public:
        // Counts the calls, so that the test can check that leaving the scene calls releaseMembers
        // once.
        void releaseMembers() override { ++released; }
        int released = 0;
    };
    gametest::SteppedDirector stepped;
    auto* blank = new Blank();
    EXPECT_FLOAT_EQ(blank->updateInterval, 1.0f / 60);
    EXPECT_TRUE(blank->isTouchEnabled());
    EXPECT_EQ(blank->targetId, -1);
    EXPECT_FALSE(blank->blocksInputBelow());
    // Binds nothing: the member, menu-item and control lookups all fail or return null.
    EXPECT_FALSE(blank->assignMemberVariable(blank, nullptr, nullptr));
    EXPECT_EQ(blank->resolveMenuItemSelector(blank, nullptr), nullptr);
    EXPECT_EQ(blank->resolveControlSelector(blank, nullptr), nullptr);
    ASSERT_NE(blank->getChildren(), nullptr);
    // BlankET builds its three layers when it is constructed, before it enters any scene.
    EXPECT_EQ(blank->getChildren()->count(), 3u);

    GEScene* scene = GEScene::create();
    scene->addChild(blank);
    stepped.director->runWithScene(scene);
    stepped.frame(kSixtieth);
    blank->removeFromParent(true);
    EXPECT_EQ(blank->released, 1);
    // Matches the new above, after the scene has let the screen go.
    blank->release();
}

}  // namespace
