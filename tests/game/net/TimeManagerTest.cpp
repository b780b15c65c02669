#include <gtest/gtest.h>

#include "engine/core/GEPoolManager.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/net/TWLTimeManager.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using testsupport::TemporaryFolder;

namespace {

class TimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformDirectories::setDataHome(folder.path());
        clock.setDeviceClock([this] { return deviceNow; });
    }
    void TearDown() override {
        GEUserDefault::purgeSharedUserDefault();
        PlatformDirectories::setDataHome("");
        GEFileUtils::purgeFileUtils();
        GEPoolManager::purgePoolManager();
    }

    // A new run of the program reads the store from the file again.
    static double storedDifference() {
        GEUserDefault::purgeSharedUserDefault();
        return GEUserDefault::sharedUserDefault()->getDoubleForKey(TWLTimeManager::kDiffKey, -12345.0);
    }

    TemporaryFolder folder;
    double deviceNow = 1000.0;
    TWLTimeManager clock;
};

TEST_F(TimeManagerTest, ASyncedClockSavesTheDifferenceAndComesBackToIt) {
    clock.applyServerTime(1500.75);
    clock.onEnterBackground();
    EXPECT_DOUBLE_EQ(clock.getBackgroundTime(), 1500.75);
    // Whole seconds, and on disk at once: the process may never come back.
    EXPECT_DOUBLE_EQ(storedDifference(), 500.0);

    deviceNow = 4000.0;
    clock.onEnterForeground();
    EXPECT_DOUBLE_EQ(clock.getCurrentTime(), 4500.0);
    EXPECT_FALSE(clock.isSynced());
    EXPECT_EQ(clock.serverTimeRequests(), 1);
}

TEST_F(TimeManagerTest, AClockNotSyncedWritesNothingAndTakesTheDeviceTime) {
    clock.onEnterBackground();
    EXPECT_DOUBLE_EQ(storedDifference(), -12345.0);
    deviceNow = 2000.0;
    clock.onEnterForeground();
    EXPECT_DOUBLE_EQ(clock.getCurrentTime(), 2000.0);
    EXPECT_EQ(clock.serverTimeRequests(), 1);
}

TEST_F(TimeManagerTest, ASecondReturnWithoutAServerAnswerTakesTheDeviceTime) {
    clock.applyServerTime(1100.0);
    clock.onEnterBackground();
    clock.onEnterForeground();
    EXPECT_DOUBLE_EQ(clock.getCurrentTime(), 1100.0);
    clock.onEnterBackground();
    deviceNow = 3000.0;
    clock.onEnterForeground();
    EXPECT_DOUBLE_EQ(clock.getCurrentTime(), 3000.0);
    EXPECT_EQ(clock.serverTimeRequests(), 2);
}

}  // namespace
