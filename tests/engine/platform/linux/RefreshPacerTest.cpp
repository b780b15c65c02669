#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/linux/RefreshPacer.h"

using namespace engine;

namespace {

// A clock that moves only when the pacer sleeps or a test spends time.
struct FakeTime {
    double now = 100.0;
    std::vector<double> sleeps;

    RefreshPacer makePacer(bool vsync) {
        return RefreshPacer(
            vsync, [this] { return now; },
            [this](double seconds) {
                sleeps.push_back(seconds);
                now += seconds;
            });
    }
};

constexpr double kPeriod = RefreshPacer::kRefreshPeriod;

TEST(RefreshPacerTest, WithoutVsyncEveryRefreshSleepsTheRestOfItsPeriod) {
    FakeTime time;
    RefreshPacer pacer = time.makePacer(false);
    const double start = time.now;
    for (int i = 0; i < 60; ++i) {
        time.now += 0.004;  // the refresh's work
        pacer.endRefresh(true);
    }
    ASSERT_EQ(time.sleeps.size(), 60u);
    for (double sleep : time.sleeps) {
        EXPECT_NEAR(sleep, kPeriod - 0.004, 1e-9);
    }
    EXPECT_NEAR(time.now - start, 1.0, 1e-9);
}

TEST(RefreshPacerTest, AnIdleLoopNeverSpins) {
    FakeTime time;
    RefreshPacer pacer = time.makePacer(true);
    // Skipped refreshes present nothing, so vsync cannot pace them.
    for (int i = 0; i < 15; ++i) {
        pacer.endRefresh(false);
    }
    ASSERT_EQ(time.sleeps.size(), 15u);
    for (double sleep : time.sleeps) {
        EXPECT_NEAR(sleep, kPeriod, 1e-9);
    }
}

TEST(RefreshPacerTest, ASwapThatWaitedForTheDisplayIsNotPacedAgain) {
    FakeTime time;
    RefreshPacer pacer = time.makePacer(true);
    for (int i = 0; i < 10; ++i) {
        time.now += kPeriod;  // the swap blocked until the refresh
        pacer.endRefresh(true);
    }
    EXPECT_TRUE(time.sleeps.empty());
    // A display much faster than 60 Hz returns early: the pacer makes up the rest.
    time.now += kPeriod / 3;
    pacer.endRefresh(true);
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_NEAR(time.sleeps[0], 2 * kPeriod / 3, 1e-9);
}

TEST(RefreshPacerTest, ALongFrameDoesNotCauseABurstOfRefreshes) {
    FakeTime time;
    RefreshPacer pacer = time.makePacer(false);
    time.now += 0.5;  // a frame that took half a second
    pacer.endRefresh(true);
    EXPECT_TRUE(time.sleeps.empty());
    time.now += 0.001;
    pacer.endRefresh(true);
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_NEAR(time.sleeps[0], kPeriod - 0.001, 1e-9);
}

}  // namespace
