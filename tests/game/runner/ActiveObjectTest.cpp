/*
 * Steps a test active object at a fixed 1/60 s through state changes and animation playback, and
 * compares what its sprite shows after each step. Blinker names animation codes as "a" plus the
 * code and reports its sprite's animation, frame index and finished flag. LoggingState logs every
 * enter, execute and exit together with the object's steps in the current state. Animations are
 * built from solid 4x4 frames and added to the animation manager under those names, and TearDown
 * drops that manager so no animation carries over to the next test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/game/course/CourseGLSupport.h"
#include "tests/game/course/CourseTestSupport.h"
#include "engine/core/GEArray.h"
#include "game/foundation/VRKAnimationData.h"
#include "game/foundation/VRKAnimationManager.h"
#include "game/foundation/VRKGESprite.h"
#include "game/foundation/VRKState.h"
#include "game/runner/TWLActiveObject.h"
#include "tests/support/GameState.h"

using coursetest::loggedLines;
using VRKLibrary::TWLActiveObject;
using VRKLibrary::VRKAnimationData;
using VRKLibrary::VRKAnimationManager;
using VRKLibrary::VRKState;
using VRKLibrary::VRKStateMain;

namespace {

using Log = std::vector<std::string>;

// An object whose codes name the animations "a<code>".
class Blinker : public TWLActiveObject {
public:
    Blinker() : TWLActiveObject(5) { setNode(VRKLibrary::VRKGESprite::create()); }

    void frameUpdate(float) override {}
    std::string getCurrentAnimationName() override { return nameOf(currentAnimationCode); }
    std::string getQueuedOnceAnimationName() override { return nameOf(queuedOnceAnimationCode); }
    std::string getQueuedLoopAnimationName() override { return nameOf(queuedLoopAnimationCode); }

    // A negative code gives an empty name; any other code gives "a" plus the code, as "a3" for 3.
    static std::string nameOf(int code) { return code < 0 ? std::string() : "a" + std::to_string(code); }
    // What the sprite shows: its animation and frame.
    std::string shown() {
        auto* sprite = getSprite();
        // The format is name, colon, frame index, with " done" added once the animation has
        // finished, as "a1:3 done".
        return sprite->animationName + ":" + std::to_string(sprite->frameIndex) + (sprite->finished ? " done" : "");
    }
};

class LoggingState : public VRKState {
public:
    LoggingState(const char* name, int stateId, Log* log) : VRKState(stateId), m_name(name), m_log(log) {}
    void enter(VRKStateMain* owner) override {
        // Logs the steps in the state at entry, which the state test sees as 0 every time.
        m_log->push_back(std::string("enter ") + m_name + " at " + std::to_string(owner->getStepsInState()));
    }
    void exit(VRKStateMain*) override { m_log->push_back(std::string("exit ") + m_name); }
    void execute(VRKStateMain* owner, float) override {
        m_log->push_back(std::string("execute ") + m_name + " step " + std::to_string(owner->getStepsInState()));
    }

private:
    const char* m_name;
    Log* m_log;
};

class ActiveObjectTest : public coursetest::CourseGLTest {
protected:
    void TearDown() override {
        testsupport::forgetSingletons<VRKAnimationManager>();
        CourseGLTest::TearDown();
    }

    // An animation of that many frames shown for the delay each.
    void addAnimation(int code, int frames, float delay) {
        engine::GEArray* list = engine::GEArray::create();
        for (int i = 0; i < frames; ++i) {
            list->addObject(coursetest::solidFrame(4, 4));
        }
        // The data goes to the animation manager under "a<code>"; a delay of 0 advances one frame
        // on every step.
        VRKAnimationManager::getInstance()->addAnimation(new VRKAnimationData(list, delay), Blinker::nameOf(code));
    }

    // The sprite after each of the steps.
    std::vector<std::string> run(Blinker& object, int steps) {
        std::vector<std::string> seen;
        for (int i = 0; i < steps; ++i) {
            // One fixed step of 1/60 s, after which the sprite is read.
            object.fixedUpdate(1.0f / 60.0f);
            seen.push_back(object.shown());
        }
        return seen;
    }
};

TEST_F(ActiveObjectTest, StatesAskedForInOneStepAreEnteredOnePerStepAndExecutedAtOnce) {
    Log log;
    LoggingState running("run", 1, &log);
    LoggingState jumping("jump", 2, &log);
    LoggingState sliding("slide", 3, &log);
    Blinker object;
    EXPECT_TRUE(object.collidable);
    object.changeState(&running);
    object.changeState(&jumping);
    object.changeState(&sliding);
    EXPECT_TRUE(log.empty());
    // Three changes are asked for before any step. Step one enters run and executes it as step 1,
    // steps two and three each exit one state and enter the next, and step four only executes
    // slide again, now at step 2.
    run(object, 4);
    EXPECT_EQ(log, (Log{"enter run at 0", "execute run step 1", "exit run", "enter jump at 0", "execute jump step 1",
                        "exit jump", "enter slide at 0", "execute slide step 1", "execute slide step 2"}));
}

TEST_F(ActiveObjectTest, WithoutADelayEveryStepShowsTheNextFrame) {
    addAnimation(1, 3, 0.0f);
    Blinker object;
    object.playAnimationAtOnce(1);
    // Playing at once shows frame 0 before any step.
    EXPECT_EQ(object.shown(), "a1:0");
    // Three frames need three steps to pass the last one, after which the index reads 3 and the
    // sprite is done.
    EXPECT_EQ(run(object, 3), (std::vector<std::string>{"a1:1", "a1:2", "a1:3 done"}));
}

TEST_F(ActiveObjectTest, AnEndedAnimationIsFollowedInTheSameStepByTheOnceCodeThenTheLoopCode) {
    addAnimation(1, 2, 0.0f);
    addAnimation(2, 2, 0.0f);
    addAnimation(3, 2, 0.0f);
    Blinker object;
    object.playAnimationAtOnce(1);
    object.queuedOnceAnimationCode = 2;
    object.queuedLoopAnimationCode = 3;
    // a1 ends on step two and a2:0 shows in that same step; a2 then ends into the loop a3, which
    // starts again from frame 0 each time it ends.
    EXPECT_EQ(run(object, 7), (std::vector<std::string>{"a1:1", "a2:0", "a2:1", "a3:0", "a3:1", "a3:0", "a3:1"}));
    // The once code is used up, while the loop code stays queued.
    EXPECT_EQ(object.queuedOnceAnimationCode, TWLActiveObject::kNoAnimation);
    EXPECT_EQ(object.queuedLoopAnimationCode, 3);
    EXPECT_EQ(object.currentAnimationCode, 3);

    // With nothing queued the last frame stays.
    object.queuedLoopAnimationCode = TWLActiveObject::kNoAnimation;
    EXPECT_EQ(run(object, 2), (std::vector<std::string>{"a3:2 done", "a3:2 done"}));
}

TEST_F(ActiveObjectTest, AskingForTheSameLoopEveryStepDoesNotRestartIt) {
    // Each frame shows 0.03 s: the next one comes every second step.
    addAnimation(1, 4, 0.03f);
    Blinker object;
    std::vector<std::string> seen;
    for (int i = 0; i < 11; ++i) {
        // Queued again before every step, as a caller asking on every frame would do.
        object.queuedLoopAnimationCode = 1;
        object.fixedUpdate(1.0f / 60.0f);
        seen.push_back(object.shown());
    }
    // The loop starts again only once its last frame is over.
    EXPECT_EQ(seen, (std::vector<std::string>{"a1:0", "a1:0", "a1:1", "a1:1", "a1:2", "a1:2", "a1:3", "a1:3", "a1:0",
                                              "a1:0", "a1:1"}));
}

TEST_F(ActiveObjectTest, AnAnimationThatIsNotLoadedLeavesThePictureAndIsReportedOnce) {
    addAnimation(1, 2, 0.0f);
    Blinker object;
    object.playAnimationAtOnce(1);
    object.queuedLoopAnimationCode = 9;
    // Over six steps the missing a9 is reported in exactly one logged line.
    const auto lines = loggedLines([&] { run(object, 6); });
    // The code changes; the picture keeps the last frame it had.
    EXPECT_EQ(object.currentAnimationCode, 9);
    EXPECT_EQ(object.shown(), "a1:2 done");
    int reports = 0;
    for (const std::string& line : lines) {
        reports += line.find("\"a9\"") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
}

}  // namespace
