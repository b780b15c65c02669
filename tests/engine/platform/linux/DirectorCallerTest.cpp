/*
 * Tests how GEDirectorCaller turns an animation interval in seconds into a count of display
 * refreshes, and how frames then come through a display link on the main DisplayRunLoop. The
 * fixture takes the shared caller and installs a frame action that counts frames. It destroys the
 * shared caller after each test, which takes its link off the main run loop, so every test starts
 * with none. framesAfterRefreshes zeroes the frame count, turns the main run loop the given number
 * of times and returns how many frames fired.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/platform/linux/CADisplayLink.h"
#include "engine/platform/linux/GEDirectorCaller.h"

using namespace engine;

namespace {

class DirectorCallerTest : public ::testing::Test {
protected:
    void SetUp() override {
        caller = GEDirectorCaller::sharedDirectorCaller();
        caller->setFrameAction([this] { ++frames; });
    }
    void TearDown() override { GEDirectorCaller::destroy(); }

    int framesAfterRefreshes(int refreshes) {
        frames = 0;
        for (int i = 0; i < refreshes; ++i) {
            DisplayRunLoop::mainRunLoop().refresh();
        }
        return frames;
    }

    GEDirectorCaller* caller = nullptr;
    int frames = 0;
};

TEST_F(DirectorCallerTest, IntervalIsSecondsTimesSixtyTruncated) {
    struct Case {
        double seconds;
        int refreshes;
    };
    // The rule is seconds times 60, truncated toward zero: 0.25 gives 15, 0.02 gives 1.2 and so 1,
    // and 0.01 gives 0.6 and so 0. Zero, negative and NaN give 0, and values too large for an int,
    // infinity included, clamp to INT_MAX.
    const Case cases[] = {
        {1.0 / 60.0, 1}, {1.0 / 30.0, 2}, {0.02, 1},  {0.25, 15}, {0.5, 30},
        {0.01, 0},       {0.0, 0},        {-1.0, 0},  {std::nan(""), 0},
        {1e300, INT_MAX}, {std::numeric_limits<double>::infinity(), INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GEDirectorCaller::refreshesForInterval(c.seconds), c.refreshes) << c.seconds;
        // The static conversion and the interval the caller keeps after setAnimationInterval must
        // agree for every case.
        caller->setAnimationInterval(c.seconds);
        EXPECT_EQ(caller->getInterval(), c.refreshes) << c.seconds;
    }
}

TEST_F(DirectorCallerTest, FramesComeEveryIntervalthRefresh) {
    // Setting an interval alone is enough to get frames here, without a call to startMainLoop.
    caller->setAnimationInterval(1.0 / 60.0);
    EXPECT_EQ(framesAfterRefreshes(10), 10);
    caller->setAnimationInterval(0.25);
    // At interval 15 the first frame comes on the 15th refresh. So 14 turns give none and the next
    // one gives one. The following 45 turns reach refreshes 30, 45 and 60, which gives three
    // frames.
    EXPECT_EQ(framesAfterRefreshes(14), 0);
    EXPECT_EQ(framesAfterRefreshes(1), 1);
    EXPECT_EQ(framesAfterRefreshes(45), 3);
    caller->setAnimationInterval(1.0 / 30.0);
    EXPECT_EQ(framesAfterRefreshes(10), 5);
}

TEST_F(DirectorCallerTest, AnIntervalBelowOneRefreshDrawsEveryRefresh) {
    // A fresh caller has interval 0 until the director sets one.
    caller->startMainLoop();
    // Interval 0 is below one refresh, and such a link still fires on every refresh.
    EXPECT_EQ(caller->getInterval(), 0);
    EXPECT_EQ(framesAfterRefreshes(5), 5);
}

TEST_F(DirectorCallerTest, EachStartReplacesTheDisplayLink) {
    caller->setAnimationInterval(1.0 / 60.0);
    caller->startMainLoop();
    caller->setAnimationInterval(0.25);
    caller->startMainLoop();
    // Two starts leave a single link, and it carries the latest interval of 15. So 30 refreshes
    // give two frames.
    EXPECT_EQ(DisplayRunLoop::mainRunLoop().linkCount(), 1u);
    EXPECT_EQ(caller->getDisplayLink()->frameInterval(), 15);
    EXPECT_EQ(framesAfterRefreshes(30), 2);
}

TEST_F(DirectorCallerTest, AFrameMayChangeTheIntervalOfItsOwnLink) {
    caller->setAnimationInterval(1.0 / 60.0);
    // A frame that pauses the director swaps the link that is calling it.
    caller->setFrameAction([this] {
        ++frames;
        caller->setAnimationInterval(0.25);
    });
    // The frame that swapped its own link is still counted, and afterwards the run loop holds only
    // the new link.
    EXPECT_EQ(framesAfterRefreshes(1), 1);
    EXPECT_EQ(DisplayRunLoop::mainRunLoop().linkCount(), 1u);
    caller->setFrameAction([this] { ++frames; });
    // The new link counts from zero, so its first frame falls on the 15th refresh after the swap.
    EXPECT_EQ(framesAfterRefreshes(14), 0);
    EXPECT_EQ(framesAfterRefreshes(1), 1);
}

TEST_F(DirectorCallerTest, DestroyStopsTheFrames) {
    caller->setAnimationInterval(1.0 / 60.0);
    GEDirectorCaller::destroy();
    EXPECT_EQ(DisplayRunLoop::mainRunLoop().linkCount(), 0u);
    EXPECT_EQ(framesAfterRefreshes(3), 0);
}

// A link with frame interval 2 fires on every second refresh, so four refreshes give two calls.
// Once invalidated, it leaves the run loop, and refreshing it directly calls nothing.
TEST(DisplayLinkTest, AnInvalidatedLinkNeverFiresAgain) {
    int fired = 0;
    auto link = CADisplayLink::displayLinkWithTarget([&fired] { ++fired; });
    link->setFrameInterval(2);
    // A run loop of its own, apart from the main one the director caller uses.
    DisplayRunLoop runLoop;
    link->addToRunLoop(runLoop);
    for (int i = 0; i < 4; ++i) {
        runLoop.refresh();
    }
    EXPECT_EQ(fired, 2);
    link->invalidate();
    EXPECT_EQ(runLoop.linkCount(), 0u);
    link->refresh();
    link->refresh();
    EXPECT_EQ(fired, 2);
    // Once invalid, it cannot be scheduled again.
    link->addToRunLoop(runLoop);
    EXPECT_EQ(runLoop.linkCount(), 0u);
}

}  // namespace
