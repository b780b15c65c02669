/*
 * Tests the application launch and its background and foreground handling against a headless GL
 * view, a scripted device platform and a stepped director. The fixture gives every screen id a
 * CountingScreen factory, so s_builtIds records which screens built their UI and in what order.
 * SetUp resets the device info, the resource directories and the factories before any launch.
 * TearDown restores the view, the director and the singletons the launch changed. Most tests first
 * set state to values the launch should overwrite, then call applicationDidFinishLaunching, then
 * step one frame before looking at the running scene.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <list>
#include <string>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/core/GEDisplayLinkDirector.h"
#include "engine/core/GEEGLView.h"
#include "engine/core/GEScene.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "game/foundation/AppDelegate.h"
#include "game/foundation/BlankET.h"
#include "game/foundation/RatingPrompt.h"
#include "game/foundation/RatingPromptPolicy.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKDebugConfig.h"
#include "game/foundation/VRKDeviceInfoManager.h"
#include "game/foundation/VRKFileUtils.h"
#include "tests/engine/platform/linux/HeadlessGLFixture.h"
#include "tests/game/foundation/GameServicesTest.h"
#include "tests/game/foundation/ScreenTestSupport.h"
#include "tests/game/foundation/ScriptedDevicePlatform.h"
#include "tests/support/GameState.h"

using engine::GEDirector;
using VRKLibrary::ScreenId;
using VRKLibrary::VRKEventTarget;

namespace {

// The ids of the screens that built their content, in order.
std::vector<int> s_builtIds;

// Every id gets one of these, so the test sees which screens were shown.
class CountingScreen : public VRKLibrary::BlankET {
public:
    // The tests compare s_builtIds with exact id sequences, so a screen that built twice would
    // show up twice and fail them.
    void buildUI() override { s_builtIds.push_back(targetId); }
};

// Each call returns a new object, so every id the manager asks for gets its own instance.
VRKEventTarget* makeCountingScreen() {
    return new CountingScreen();
}

// A desktop window at the default size, a headless GL view, the game's
// screen manager with a screen class for every id, and a stepped director.
class AppDelegateTest : public foundationtest::GameServicesTest {
protected:
    // The device values chosen here drive the first test's expectations: a 960 x 640 window at
    // scale 1 leads to the 480-wide design and the "iphone_HD_Test/" directory.
    void SetUp() override {
        GameServicesTest::SetUp();
        ASSERT_NE(enginetest::headlessView(), nullptr);
        s_builtIds.clear();
        device.platform = "Linux x86_64";
        device.screenWidth = 960;
        device.screenHeight = 640;
        device.screenScale = 1;
        // The cached device info is dropped so the launch gathers the values set just above, not
        // values from an earlier test.
        testsupport::forgetSingletons<VRKLibrary::VRKDeviceInfoManager>();
        // The list is emptied so that the first entry after the launch is the one the launch
        // added.
        engine::ResourceDirectoryList::getInstance()->clear();
        TWLEventTargetManager::TargetFactories factories;
        // Every slot holds the same factory, so whatever id the manager builds is recorded.
        factories.fill(&makeCountingScreen);
        TWLEventTargetManager::getInstance()->setTargetFactories(factories);
    }

    // The launch changes the shared view to its own design size, and the director's scale and
    // stats too, so these are put back to the headless defaults before the base teardown.
    void TearDown() override {
        engine::GEEGLView* view = engine::GEEGLView::sharedOpenGLView();
        view->setFrameSize(enginetest::kHeadlessWidth, enginetest::kHeadlessHeight);
        view->setDesignResolutionSize(enginetest::kHeadlessWidth, enginetest::kHeadlessHeight,
                                      engine::kResolutionExactFit);
        stepped.director->setContentScaleFactor(1.0f);
        stepped.director->setDisplayStats(false);
        // The screens live as long as the game; here they go with the test.
        testsupport::forgetScreens();
        testsupport::forgetSingletons<VRKLibrary::VRKDebugConfig, VRKLibrary::VRKDeviceInfoManager>();
        RatingPrompt::sharedPrompt()->clear();
        GameServicesTest::TearDown();
    }

    // The screens the running scene holds.
    static std::vector<VRKEventTarget*> runningScreens() {
        // A child that is not a VRKEventTarget is pushed as nullptr rather than skipped.
        std::vector<VRKEventTarget*> screens;
        engine::GEScene* scene = GEDirector::sharedDirector()->getRunningScene();
        // With no running scene, or a scene with no children array, the result is empty, which is
        // what the launch test expects before the first frame.
        if (scene != nullptr && scene->getChildren() != nullptr) {
            for (engine::GEObject* child : *scene->getChildren()) {
                screens.push_back(dynamic_cast<VRKEventTarget*>(child));
            }
        }
        return screens;
    }

    // Whether the store's file, as written so far, holds the notice flag as false.
    bool fileSaysTheNoticeWasNotShown() const {
        // Only values already flushed to disk are seen; the first test flushes true beforehand, so
        // a match shows the launch itself wrote false.
        return data.read("UserDefault.xml").find("<AlreadyShowiOS7AccountNotice>false</AlreadyShowiOS7AccountNotice>") !=
               std::string::npos;
    }

    // The static_cast relies on the shared director being a GEDisplayLinkDirector; the background
    // test reads its isInvalid flag.
    static engine::GEDisplayLinkDirector* displayLinkDirector() {
        return static_cast<engine::GEDisplayLinkDirector*>(GEDirector::sharedDirector());
    }

    // Members are built in declaration order, so the platform double and the stepped director
    // exist before the application and outlive it.
    gametest::ScriptedDevicePlatform device;
    gametest::SteppedDirector stepped;
    AppDelegate application;
};

TEST_F(AppDelegateTest, TheLaunchRunsTheLoadingScreenAloneAndSetsTheGameUp) {
    // Everything the launch sets is set otherwise first.
    engine::GEUserDefault::sharedUserDefault()->setBoolForKey(AppDelegate::kAlreadyShowiOS7AccountNoticeKey, true);
    engine::GEUserDefault::sharedUserDefault()->flush();
    VRKLibrary::VRKDebugConfig::getInstance()->useTestScenes = true;
    stepped.director->setDisplayStats(true);
    // An interval of 0.5 makes the later expectation of 1/60 prove that the launch set it.
    stepped.director->setAnimationInterval(0.5);
    // Mode 1 is set so that finding the Linux mode afterwards shows the launch chose the mode
    // itself.
    TWLAppConfig::setDevicePlatformMode(1);

    // The scene is only queued at this point; one frame must pass before the loading screen is in
    // it.
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    EXPECT_TRUE(runningScreens().empty()) << "the first scene runs from the first frame on";
    stepped.frame(gametest::kSixtieth);

    TWLEventTargetManager* manager = TWLEventTargetManager::getInstance();
    // All kCount screens are registered, yet the build list below holds only the loading screen,
    // so registering a screen does not build it.
    ASSERT_EQ(manager->getRegistry().size(), static_cast<std::size_t>(ScreenId::kCount));
    VRKEventTarget* loading = manager->getTarget(ScreenId::kLoading);
    EXPECT_EQ(runningScreens(), std::vector<VRKEventTarget*>{loading});
    EXPECT_EQ(manager->getShownTargets(), std::list<VRKEventTarget*>{loading});
    EXPECT_EQ(s_builtIds, std::vector<int>{ScreenId::kLoading});

    EXPECT_TRUE(fileSaysTheNoticeWasNotShown());
    EXPECT_FALSE(VRKLibrary::VRKDebugConfig::getInstance()->useTestScenes);
    EXPECT_FALSE(engine::GEFileUtils::isPopupNotify());
    EXPECT_FALSE(stepped.director->isDisplayStats());
    EXPECT_DOUBLE_EQ(stepped.director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(RatingPrompt::sharedPrompt()->appId(), kRatingStoreIdentifier);
    // A value of -1 is the count the launch sets on the rating prompt.
    EXPECT_EQ(RatingPrompt::sharedPrompt()->usesUntilPrompt(), -1);

    // The app configuration ran: this platform's modes, and a 960 x 640
    // window shows the narrow design with the high-resolution resources.
    EXPECT_EQ(TWLAppConfig::getEdition(), TWLAppConfig::kEditionThisGame);
    EXPECT_EQ(TWLAppConfig::getDevicePlatformMode(), TWLAppConfig::kDevicePlatformModeLinux);
    // The 960 x 640 window maps onto a 480 x 320 design, half the window on each side at scale 1.
    EXPECT_EQ(TWLAppConfig::getDesignWidth(), 480);
    EXPECT_FLOAT_EQ(stepped.director->getWinSize().width, 480.0f);
    EXPECT_FLOAT_EQ(stepped.director->getWinSize().height, 320.0f);
    engine::ResourceDirectoryList* directories = engine::ResourceDirectoryList::getInstance();
    // The list is rewound so that next() returns its first entry and not one past a cursor left
    // elsewhere.
    directories->rewind();
    ASSERT_TRUE(directories->hasNext());
    EXPECT_EQ(std::string(directories->next()), "iphone_HD_Test/");

    // The lookup consults the downloaded copies: a data table under
    // Documents/MetaData wins over the shipped one.
    EXPECT_EQ(engine::GEFileUtils::getFileResolver(), VRKLibrary::VRKFileUtils::getInstance());
    // The file is written after the launch, so the lookup must check the disk when it is called.
    data.write("Documents/MetaData/default/Downloaded.vkj", "{\"1\":{\"From\":\"download\"}}");
    EXPECT_EQ(std::string(engine::GEFileUtils::sharedFileUtils()->fullPathFromRelativePath("Downloaded.vkj")),
              data.path() + "/Documents/MetaData/default/Downloaded.vkj");
}

// Seeding with 12345 first means a launch that did not reseed would draw from that known sequence;
// the loop then tries each second from before to after, e.g. 100 and 101 if the clock ticked
// during the launch.
TEST_F(AppDelegateTest, TheLaunchSeedsTheRandomGeneratorWithTheTime) {
    const std::time_t before = std::time(nullptr);
    std::srand(12345);
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    const int drawn = std::rand();
    const std::time_t after = std::time(nullptr);

    bool seededWithTheTime = false;
    for (std::time_t seconds = before; seconds <= after; ++seconds) {
        std::srand(static_cast<unsigned int>(seconds));
        // Each try reseeds and compares only the first draw, which is the value the launch's seed
        // would have produced.
        seededWithTheTime = seededWithTheTime || std::rand() == drawn;
    }
    EXPECT_TRUE(seededWithTheTime);
}

// With the manager locked, the launch leaves the pushed lobby as the only shown target and runs no
// scene, so nothing builds its UI.
TEST_F(AppDelegateTest, ALockedScreenManagerKeepsItsStackAndNoSceneRuns) {
    TWLEventTargetManager* manager = TWLEventTargetManager::getInstance();
    manager->registerAllTargets();
    manager->pushTarget(ScreenId::kLobby);
    manager->lock();

    EXPECT_TRUE(application.applicationDidFinishLaunching());
    stepped.frame(gametest::kSixtieth);
    EXPECT_EQ(manager->getShownTargets(), std::list<VRKEventTarget*>{manager->getTarget(ScreenId::kLobby)});
    EXPECT_TRUE(runningScreens().empty());
    EXPECT_TRUE(s_builtIds.empty());
    // The rest of the launch still happens.
    EXPECT_TRUE(fileSaysTheNoticeWasNotShown());
}

// Each case sets the platform mode after the single launch, so both cases share one running
// director.
TEST_F(AppDelegateTest, TheBackgroundStopsTheDirectorAndOnThisPlatformPausesTheMusic) {
    const struct {
        int mode;
        std::vector<std::string> backgroundCalls;
        std::vector<std::string> foregroundCalls;
    } cases[] = {
        {TWLAppConfig::kDevicePlatformModeLinux, {"pauseBackgroundMusic"}, {"resumeBackgroundMusic"}},
        // Where the platform pauses an application's music itself.
        {1, {}, {}},
    };
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    stepped.frame(gametest::kSixtieth);
    for (const auto& c : cases) {
        SCOPED_TRACE("device-platform mode " + std::to_string(c.mode));
        TWLAppConfig::setDevicePlatformMode(c.mode);
        // Calls left over from the launch or from the previous case are taken and dropped, so each
        // case sees only its own.
        sound.takeCalls();

        application.applicationDidEnterBackground();
        // After the background call the director is invalid, and the foreground call makes it
        // valid again.
        EXPECT_TRUE(displayLinkDirector()->isInvalid());
        EXPECT_EQ(sound.takeCalls(), c.backgroundCalls);

        application.applicationWillEnterForeground();
        EXPECT_FALSE(displayLinkDirector()->isInvalid());
        EXPECT_EQ(sound.takeCalls(), c.foregroundCalls);
    }
}

}  // namespace
