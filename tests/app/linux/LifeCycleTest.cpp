/*
 * Drives the Linux application controller through its life-cycle calls and checks what reaches the
 * engine's director, the director caller's frame interval, the game's time manager, notification
 * scheduling and the sound back end. Each fixture points the data home at a temporary folder, then
 * takes the shared director and starts its animation. Tear-down purges the director, destroys the
 * director caller and forgets files and stores, so the next test starts from fresh shared state.
 * ForwardingAppServices wraps the real Linux services, so a test sees both the order of life-cycle
 * events and their real effects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/linux/AppController.h"
#include "app/linux/DemoAppDelegate.h"
#include "app/linux/LinuxAppServices.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEDisplayLinkDirector.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScheduler.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/linux/CADisplayLink.h"
#include "engine/platform/linux/GEDirectorCaller.h"
#include "game/foundation/AppDelegate.h"
#include "game/app/TWLAppStateManager.h"
#include "game/foundation/TWLSettingDataManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/TWLTutorialManager.h"
#include "game/foundation/VRKNotificationIOS.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/TWLNotificationManager.h"
#include "game/net/TWLTimeManager.h"
#include "tests/game/foundation/RecordingSoundBackEnd.h"
#include "tests/support/NetworkState.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// The Linux services as they are, writing down what reaches the game's
// application-state manager and the notification scheduling.
class ForwardingAppServices : public LinuxAppServices {
public:
    using LinuxAppServices::LinuxAppServices;

    // Each override records its event first and then calls the base, so the real Linux behaviour
    // still runs.
    void appStateWillResignActive() override {
        events.emplace_back("onWillResignActive");
        LinuxAppServices::appStateWillResignActive();
    }
    void appStateDidBecomeActive() override {
        events.emplace_back("onDidBecomeActive");
        LinuxAppServices::appStateDidBecomeActive();
    }
    void appStateDidEnterBackground() override {
        events.emplace_back("onDidEnterBackground");
        LinuxAppServices::appStateDidEnterBackground();
    }
    void appStateWillEnterForeground() override {
        events.emplace_back("onWillEnterForeground");
        LinuxAppServices::appStateWillEnterForeground();
    }
    // Scheduling is counted rather than added to events, so the event lists hold only the four
    // state changes; the background test expects exactly one request.
    void scheduleLocalNotifications() override {
        ++scheduleRequests;
        LinuxAppServices::scheduleLocalNotifications();
    }

    // In call order; tests compare the whole list, so any extra or missing call fails.
    std::vector<std::string> events;
    int scheduleRequests = 0;
};

// The application delegate with the engine's real director and frame driver
// and the game-service stand-ins; no GL is needed for the life cycle.
class LifeCycleTest : public ::testing::Test {
protected:
    // The data home is set before anything else, so files written during the test land in the
    // temporary folder; the 1/60 s interval is what the resign test expects to get back.
    void SetUp() override {
        PlatformDirectories::setDataHome(folder.path());
        director = static_cast<GEDisplayLinkDirector*>(GEDirector::sharedDirector());
        director->setAnimationInterval(1.0 / 60.0);
        director->startAnimation();
    }
    void TearDown() override {
        testsupport::forgetNetworkServices();
        // The director is purged before its caller is destroyed; the next test's
        // sharedDirectorCaller then builds a new caller with interval 1.
        director->purgeDirector();
        GEDirectorCaller::destroy();
        testsupport::forgetFilesAndStores();
    }

    // 1 while the application is active, 15 after resigning, as the resign test expects.
    static int callerInterval() { return GEDirectorCaller::sharedDirectorCaller()->getInterval(); }

    // Members are built in declaration order, so services exists before controller, which is
    // handed services.
    testsupport::TemporaryFolder folder;
    DemoAppDelegate application;
    ForwardingAppServices services{EAGLView::Backend::Headless, 480, 320};
    AppController controller{services};
    GEDisplayLinkDirector* director = nullptr;
};

// Resigning is idempotent: a second resign leaves the interval at 15 and the director paused, yet
// both calls still reach the services; one becoming-active call restores interval 1 and 1/60 s.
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
    EXPECT_EQ(services.events,
              (std::vector<std::string>{"onWillResignActive", "onWillResignActive", "onDidBecomeActive"}));
}

TEST_F(LifeCycleTest, TheBackgroundStopsDrawingWithoutRemovingTheDisplayLink) {
    int frames = 0;
    // Counts the frames the caller drives, to show one refresh still reaches it after the
    // background invalidates the director.
    GEDirectorCaller::sharedDirectorCaller()->setFrameAction([&frames] { ++frames; });
    VRKLibrary::TWLNotificationManager::getInstance()->setNotificationsEnabled(true);
    TWLTimeManager* clock = TWLTimeManager::getInstance();
    double deviceNow = 5000.0;
    // Worked numbers: device clock 5000 s, server time 1234000 ms = 1234 s, so the server runs
    // 5000 - 1234 = 3766 s behind the device.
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
    EXPECT_EQ(services.scheduleRequests, 1);
    // The week-away reminder, moved onto the device's clock (3766 s ahead).
    const auto* comeback = VRKNotificationIOS::sharedNotification()->findScheduled(3);
    ASSERT_NE(comeback, nullptr);
    // Fire date = server time 1234 + one week 604800 + offset 3766.
    EXPECT_DOUBLE_EQ(comeback->fireDate, 1234.0 + 604800.0 + 3766.0);
    EXPECT_DOUBLE_EQ(clock->getBackgroundTime(), 1234.0);

    // The server ran 3766 seconds behind the device; it still does.
    deviceNow = 7000.0;
    controller.applicationWillEnterForeground();
    EXPECT_FALSE(director->isInvalid());
    EXPECT_EQ(callerInterval(), 1);
    // 7000 on the device minus the 3766 s offset gives 3234.
    EXPECT_DOUBLE_EQ(clock->getCurrentTime(), 3234.0);
    EXPECT_FALSE(clock->isSynced());
    // The clock's callback captures the local deviceNow by reference; clearing it keeps it from
    // being called once the test returns.
    clock->setDeviceClock(nullptr);
    EXPECT_EQ(services.events, (std::vector<std::string>{"onDidEnterBackground", "onWillEnterForeground"}));
}

// The game's application object behind the platform delegate: on this
// platform the game pauses its own music in the background.
class GameLifeCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformDirectories::setDataHome(folder.path());
        // The recording back end is installed before the director starts, so every sound call the
        // game makes is recorded.
        VRKLibrary::VRKSimpleSoundManager::setSoundBackEnd(&sound);
        director = static_cast<GEDisplayLinkDirector*>(GEDirector::sharedDirector());
        director->startAnimation();
    }
    void TearDown() override {
        // A sound manager that exists is taken off the scheduler before it is released, so the
        // scheduler keeps no callbacks for it.
        if (auto* manager = VRKLibrary::TWLSimpleSoundManager::existingInstance()) {
            director->getScheduler()->unscheduleAllForTarget(manager);
            manager->release();
        }
        testsupport::forgetSingletons<VRKLibrary::TWLSettingDataManager, VRKLibrary::TWLTutorialManager>();
        // The back end is cleared before the purge, while the fixture's recorder is still alive.
        VRKLibrary::VRKSimpleSoundManager::setSoundBackEnd(nullptr);
        director->purgeDirector();
        GEDirectorCaller::destroy();
        testsupport::forgetFilesAndStores();
    }

    testsupport::TemporaryFolder folder;
    foundationtest::RecordingSoundBackEnd sound;
    AppDelegate application;
    LinuxAppServices services{EAGLView::Backend::Headless, 480, 320};
    AppController controller{services};
    GEDisplayLinkDirector* director = nullptr;
};

// takeCalls empties the recorder, so each expectation sees only the calls of its own step.
TEST_F(GameLifeCycleTest, TheMusicPausesInTheBackgroundAndResumesInTheForeground) {
    ASSERT_EQ(GEApplication::sharedApplication(), &application);
    controller.applicationDidEnterBackground();
    EXPECT_TRUE(director->isInvalid());
    EXPECT_EQ(sound.takeCalls(), std::vector<std::string>{"pauseBackgroundMusic"});

    controller.applicationWillEnterForeground();
    EXPECT_FALSE(director->isInvalid());
    EXPECT_EQ(sound.takeCalls(), std::vector<std::string>{"resumeBackgroundMusic"});
}

}  // namespace
