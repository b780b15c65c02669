#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "AppController.h"
#include "CADisplayLink.h"
#include "DemoAppDelegate.h"
#include "GEDirector.h"
#include "GEDictionary.h"
#include "GEDirectorCaller.h"
#include "GEDisplayLinkDirector.h"
#include "GEFileUtils.h"
#include "GEPoolManager.h"
#include "GEString.h"
#include "GEUserDefault.h"
#include "LinuxAppServices.h"
#include "PlatformDirectories.h"
#include "TWLAppStateManager.h"
#include "TWLNotificationManager.h"
#include "TWLTimeManager.h"

using namespace engine;

namespace {

// The application delegate with the engine's real director and frame driver
// and the game-service stand-ins; no GL is needed for the life cycle.
class LifeCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformDirectories::setDataHome(folder.path());
        VRKLibrary::TWLAppStateManager::getInstance()->clearReceivedEvents();
        director = static_cast<GEDisplayLinkDirector*>(GEDirector::sharedDirector());
        director->setAnimationInterval(1.0 / 60.0);
        director->startAnimation();
    }
    void TearDown() override {
        director->purgeDirector();
        GEDirectorCaller::destroy();
        GEUserDefault::purgeSharedUserDefault();
        PlatformDirectories::setDataHome("");
        GEFileUtils::purgeFileUtils();
        GEPoolManager::purgePoolManager();
    }

    static int callerInterval() { return GEDirectorCaller::sharedDirectorCaller()->getInterval(); }

    testsupport::TemporaryFolder folder;
    DemoAppDelegate application;
    LinuxAppServices services{EAGLView::Backend::Headless, 480, 320};
    AppController controller{services};
    GEDisplayLinkDirector* director = nullptr;
};

TEST_F(LifeCycleTest, ResigningTwiceAndBecomingActiveOnceRestoresTheInterval) {
    ASSERT_EQ(callerInterval(), 1);
    controller.applicationWillResignActive();
    EXPECT_EQ(callerInterval(), 15);
    EXPECT_TRUE(director->isPaused());
    controller.applicationWillResignActive();
    EXPECT_EQ(callerInterval(), 15);
    controller.applicationDidBecomeActive();
    EXPECT_EQ(callerInterval(), 1);
    EXPECT_FALSE(director->isPaused());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(VRKLibrary::TWLAppStateManager::getInstance()->receivedEvents(),
              (std::vector<std::string>{"onWillResignActive", "onWillResignActive", "onDidBecomeActive"}));
}

TEST_F(LifeCycleTest, TheBackgroundStopsDrawingWithoutRemovingTheDisplayLink) {
    int frames = 0;
    GEDirectorCaller::sharedDirectorCaller()->setFrameAction([&frames] { ++frames; });
    const int requestsBefore = TWLNotificationManager::getInstance()->scheduleRequests();
    TWLTimeManager* clock = TWLTimeManager::getInstance();
    double deviceNow = 5000.0;
    clock->setDeviceClock([&deviceNow] { return deviceNow; });
    GEDictionary* serverTime = GEDictionary::create();
    serverTime->setObject(GEString::create("1234000"), "timeMillis");
    serverTime->setObject(GEString::create("2000000"), "nextResetTime");
    ASSERT_TRUE(clock->applyServerTime(serverTime));

    controller.applicationDidEnterBackground();
    EXPECT_TRUE(director->isInvalid());
    EXPECT_EQ(DisplayRunLoop::mainRunLoop().linkCount(), 1u);
    DisplayRunLoop::mainRunLoop().refresh();
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(TWLNotificationManager::getInstance()->scheduleRequests(), requestsBefore + 1);
    EXPECT_DOUBLE_EQ(clock->getBackgroundTime(), 1234.0);

    // The server ran 3766 seconds behind the device; it still does.
    deviceNow = 7000.0;
    controller.applicationWillEnterForeground();
    EXPECT_FALSE(director->isInvalid());
    EXPECT_EQ(callerInterval(), 1);
    EXPECT_DOUBLE_EQ(clock->getCurrentTime(), 3234.0);
    EXPECT_FALSE(clock->isSynced());
    clock->setDeviceClock(nullptr);
    EXPECT_EQ(VRKLibrary::TWLAppStateManager::getInstance()->receivedEvents(),
              (std::vector<std::string>{"onDidEnterBackground", "onWillEnterForeground"}));
}

}  // namespace
