/*
 * Tests check how rasterizerThreadsForView picks a software-rasterizer thread count from the view
 * size and processor count. They also check that usableProcessors follows this process's CPU
 * affinity and that chooseRasterizerThreads writes LP_NUM_THREADS only when it is unset. The
 * fixture saves and restores that variable because all tests share one process environment.
 */
#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/linux/SoftwareRasterizerThreads.h"

using namespace engine;

namespace {

// Holds the driver's setting as the test found it and puts it back.
class RasterizerSettingTest : public ::testing::Test {
protected:
    // The variable is cleared so that each setting test starts unset, whatever the shell exported.
    void SetUp() override {
        if (const char* value = std::getenv("LP_NUM_THREADS")) {
            m_saved = value;
        }
        ::unsetenv("LP_NUM_THREADS");
    }
    void TearDown() override {
        if (m_saved) {
            ::setenv("LP_NUM_THREADS", m_saved->c_str(), 1);
        } else {
            ::unsetenv("LP_NUM_THREADS");
        }
    }
    static std::optional<std::string> setting() {
        const char* value = std::getenv("LP_NUM_THREADS");
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }

private:
    std::optional<std::string> m_saved;
};

// Views up to 512 by 512 pixels give 0, meaning shading stays on the drawing thread. Larger ones
// grow to at most the processor count, and at least 1 even with 0 processors. A zero or negative
// side gives -1.
TEST(SoftwareRasterizerThreadsTest, PhoneSizedViewsShadeOnTheDrawingThreadLargerOnesGetAThreadPerShare) {
    const struct {
        int width;
        int height;
        int processors;
        int threads;
    } cases[] = {
        {568, 320, 8, 0}, {480, 320, 8, 0}, {320, 568, 8, 0}, {512, 512, 8, 0},  // 512x512: the last on one thread
        {513, 512, 8, 2}, {960, 640, 8, 3}, {1136, 640, 8, 3}, {1920, 1080, 8, 8}, {2048, 1536, 8, 8},
        {960, 640, 2, 2}, {960, 640, 1, 1}, {960, 640, 0, 1},  // never more threads than processors
        {568, 320, 1, 0},
        {0, 320, 8, -1},  {568, -1, 8, -1},  // no view yet: nothing to go by
    };
    for (const auto& each : cases) {
        EXPECT_EQ(rasterizerThreadsForView(each.width, each.height, each.processors), each.threads)
            << each.width << "x" << each.height << " on " << each.processors;
    }
}

// The expected count comes from sched_getaffinity, so a process pinned to fewer processors than
// the machine has must report only those.
TEST(SoftwareRasterizerThreadsTest, TheUsableProcessorsAreThoseThisProcessMayRunOn) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(usableProcessors(), CPU_COUNT(&allowed));
}

TEST_F(RasterizerSettingTest, ASmallViewAsksTheDriverForNoThreads) {
    chooseRasterizerThreads(568, 320);
    EXPECT_EQ(setting(), std::optional<std::string>("0"));
}

TEST_F(RasterizerSettingTest, ALargeViewAsksForAThreadPerShareOfItsPixels) {
    chooseRasterizerThreads(960, 640);
    // The expectation is min(3, usable processors) because the test machine may have fewer than
    // three to give.
    EXPECT_EQ(setting(), std::optional<std::string>(std::to_string(std::min(3, usableProcessors()))));
}

// A value the environment already set is left as it is, even though a 568 by 320 view alone would
// ask for 0.
TEST_F(RasterizerSettingTest, ASettingFromTheEnvironmentIsKept) {
    ::setenv("LP_NUM_THREADS", "3", 1);
    chooseRasterizerThreads(568, 320);
    EXPECT_EQ(setting(), std::optional<std::string>("3"));
}

}  // namespace
