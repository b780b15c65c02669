#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/linux/SoftwareRasterizerThreads.h"

using namespace engine;

namespace {

// Holds the driver's setting as the test found it and puts it back.
class RasterizerSettingTest : public ::testing::Test {
protected:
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

TEST(SoftwareRasterizerThreadsTest, PhoneSizedViewsShadeOnTheDrawingThreadLargerOnesKeepTheDriversThreads) {
    const struct {
        int width;
        int height;
        int threads;
    } cases[] = {
        {568, 320, 0}, {480, 320, 0}, {320, 568, 0}, {512, 512, 0},  // 512x512 is the last size on one thread
        {513, 512, -1}, {960, 640, -1}, {1136, 640, -1}, {2048, 1536, -1},
        {0, 320, -1},  {568, -1, -1},  // no view yet: nothing to go by
    };
    for (const auto& each : cases) {
        EXPECT_EQ(rasterizerThreadsForView(each.width, each.height), each.threads)
            << each.width << "x" << each.height;
    }
}

TEST_F(RasterizerSettingTest, ASmallViewAsksTheDriverForNoThreads) {
    chooseRasterizerThreads(568, 320);
    EXPECT_EQ(setting(), std::optional<std::string>("0"));
}

TEST_F(RasterizerSettingTest, ALargeViewLeavesTheDriverItsOwnChoice) {
    chooseRasterizerThreads(960, 640);
    EXPECT_EQ(setting(), std::nullopt);
}

TEST_F(RasterizerSettingTest, ASettingFromTheEnvironmentIsKept) {
    ::setenv("LP_NUM_THREADS", "3", 1);
    chooseRasterizerThreads(568, 320);
    EXPECT_EQ(setting(), std::optional<std::string>("3"));
}

}  // namespace
