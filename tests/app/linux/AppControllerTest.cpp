/*
 * Drives an AppController wired to RecordingAppServices, which records each service call as one
 * text line, and checks launch, life-cycle, notification and opened-URL handling by the exact
 * order of those lines. take() returns the lines recorded since the previous take, so each check
 * sees only the calls of the steps just run. URLComponents parsing and RootViewController's
 * orientation answers are tested on their own, without the fixture.
 */
#include <gtest/gtest.h>

#include "app/linux/AppController.h"
#include "app/linux/URLComponents.h"
#include "engine/core/GEPoolManager.h"
#include "tests/app/linux/RecordingAppServices.h"

namespace {

using Lines = std::vector<std::string>;

class AppControllerTest : public ::testing::Test {
protected:
    // Purges the engine's pool manager after each test so that objects put in its pools during one
    // test do not outlive it into the next.
    void TearDown() override { engine::GEPoolManager::purgePoolManager(); }

    RecordingAppServices services;
    // Declared after services so that services is already built when the controller is constructed
    // from it; members initialise in declaration order.
    AppController controller{services};
};

TEST_F(AppControllerTest, LaunchStartsServicesThenWindowAndViewThenTheApplication) {
    EXPECT_TRUE(controller.applicationDidFinishLaunchingWithOptions(nullptr));
    // The GL view is made at the screen bounds before the window shows, and runApplication is the
    // last call of a launch.
    EXPECT_EQ(services.take(), (Lines{"analyticsStartSession", "startVideoAdManager",
                                      "registerForRemoteNotificationTypes 7", "createGLView 480x320",
                                      "setMultipleTouchEnabled no", "showWindow", "setStatusBarHidden yes",
                                      "runApplication"}));
    ASSERT_NE(controller.window(), nullptr);
    ASSERT_NE(controller.viewController(), nullptr);
    EXPECT_EQ(controller.window()->rootViewController(), controller.viewController());
    EXPECT_TRUE(controller.window()->isKeyAndVisible());
    EXPECT_TRUE(controller.viewController()->wantsFullScreenLayout());
    EXPECT_TRUE(controller.window()->bounds().equals(services.screenBounds));
}

TEST_F(AppControllerTest, LaunchWithoutAGLViewStillRunsTheApplication) {
    // With no GL view, the multiple-touch call drops out of the sequence, but the window still
    // shows and the application still runs.
    services.glViewAvailable = false;
    services.screenBounds = engine::GERect(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(controller.applicationDidFinishLaunchingWithOptions(nullptr));
    EXPECT_EQ(services.take(), (Lines{"analyticsStartSession", "startVideoAdManager",
                                      "registerForRemoteNotificationTypes 7", "createGLView 0x0", "showWindow",
                                      "setStatusBarHidden yes", "runApplication"}));
}

TEST_F(AppControllerTest, LifeCycleEventsReachDirectorAndServicesInOrder) {
    // Pairs a label with a pointer to a no-argument member handler, so one loop can call every
    // handler in turn.
    struct Row {
        const char* event;
        void (AppController::*handler)();
        Lines expected;
    };
    const std::vector<Row> rows = {
        {"will resign active", &AppController::applicationWillResignActive,
         {"directorPause", "appStateWillResignActive"}},
        {"did become active", &AppController::applicationDidBecomeActive,
         {"setIconBadgeNumber 0", "directorResume", "socialSessionHandleDidBecomeActive", "startInterstitialSession",
          "cacheInterstitial tallowmere2", "appStateDidBecomeActive"}},
        {"did enter background", &AppController::applicationDidEnterBackground,
         {"applicationDidEnterBackground", "timeManagerEnterBackground", "scheduleLocalNotifications",
          "appStateDidEnterBackground"}},
        {"will enter foreground", &AppController::applicationWillEnterForeground,
         {"applicationWillEnterForeground", "timeManagerEnterForeground", "appStateWillEnterForeground"}},
        {"will terminate", &AppController::applicationWillTerminate, {"socialSessionClose"}},
        {"memory warning", &AppController::applicationDidReceiveMemoryWarning, {"directorPurgeCachedData"}},
        {"remote notification", &AppController::didReceiveRemoteNotification, {"setIconBadgeNumber 0"}},
    };
    // Handlers run in table order on one controller, and take() empties the record after each, so
    // each expectation holds only that handler's calls.
    for (const Row& row : rows) {
        (controller.*row.handler)();
        EXPECT_EQ(services.take(), row.expected) << row.event;
    }
}

TEST_F(AppControllerTest, PushTokenLosesBracketsAndSpaces) {
    // Only '<', '>' and spaces are removed; the hex digits stay in their order, and an empty token
    // gives an empty text.
    EXPECT_EQ(AppController::pushTokenText("<0a1b2c3d 4e5f6071 8293a4b5>"), "0a1b2c3d4e5f60718293a4b5");
    EXPECT_EQ(AppController::pushTokenText(""), "");
    controller.didRegisterForRemoteNotificationsWithDeviceToken("<ab cd>");
    EXPECT_EQ(services.take(), Lines{"setPushToken abcd"});
}

TEST_F(AppControllerTest, NotificationFailuresAndLocalNotificationsAreLogged) {
    // A failed registration is logged with the handler's name and the error text; a local
    // notification clears the badge before it is logged.
    controller.didFailToRegisterForRemoteNotificationsWithError("no push service");
    controller.didReceiveLocalNotification("{kind = 1}");
    EXPECT_EQ(services.take(),
              (Lines{"log -[AppController application:didFailToRegisterForRemoteNotificationsWithError:], no push service",
                     "setIconBadgeNumber 0",
                     "log -[AppController application:didReceiveLocalNotification:], {kind = 1}"}));
}

TEST_F(AppControllerTest, AnOpenedURLGoesToAppRequestsOnlyForASocialNetworkPlayer) {
    const std::string url = "fb123://authorize/requests?target_url=x%3D1&request_ids=1,2&bad&a=b=c#frag";
    // With no login type, or with type 5, openURL returns false here and only the social session
    // receives the URL.
    for (std::optional<int> loginType : {std::optional<int>(), std::optional<int>(5)}) {
        services.loginType = loginType;
        EXPECT_FALSE(controller.openURL(url));
        EXPECT_EQ(services.take(), (Lines{"myLoginType", "socialSessionHandleOpenURL " + url}));
    }
    // With type 6, the URL's path goes to handleAppRequestURL before the session sees the URL. The
    // query map keeps values undecoded (x%3D1) and leaves out the fragment, the item without '='
    // and the item with two '='.
    services.loginType = 6;
    services.sessionClaimsURL = true;
    EXPECT_TRUE(controller.openURL(url));
    EXPECT_EQ(services.take(),
              (Lines{"myLoginType", "handleAppRequestURL /requests", "socialSessionHandleOpenURL " + url}));
    EXPECT_EQ(services.lastQuery,
              (std::map<std::string, std::string>{{"target_url", "x%3D1"}, {"request_ids", "1,2"}}));
}

TEST_F(AppControllerTest, AURLWithoutQueryGivesAnEmptyMap) {
    services.loginType = 6;
    // A URL with neither path nor query leaves the recorded path empty and the query map empty.
    controller.openURL("fb123://authorize");
    EXPECT_EQ(services.lastPath, "");
    EXPECT_TRUE(services.lastQuery.empty());
}

TEST(URLComponentsTest, PathAndQuery) {
    struct Case {
        const char* url;
        const char* path;
        const char* query;  // null: no query
    };
    // A '?' with nothing after it gives an empty query, while no '?' gives none; the fragment
    // never reaches path or query; a URL without "//", or a bare path, takes everything before '?'
    // as the path.
    const Case cases[] = {
        {"fb1://authorize/x?a=1#f", "/x", "a=1"},
        {"fb1://authorize?a=1", "", "a=1"},
        {"fb1://authorize/", "/", nullptr},
        {"fb1://host/p?", "/p", ""},
        {"mailto:me@example.org?subject=hi", "me@example.org", "subject=hi"},
        {"/just/a/path?q", "/just/a/path", "q"},
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        const URLComponents components = URLComponents::parse(c.url);
        EXPECT_EQ(components.path, c.path) << c.url;
        EXPECT_EQ(components.query.has_value(), c.query != nullptr) << c.url;
        // Guarded so that an optional already reported as wrongly empty is not dereferenced.
        if (c.query != nullptr && components.query) {
            EXPECT_EQ(*components.query, c.query) << c.url;
        }
    }
}

TEST(RootViewControllerTest, LandscapeOnly) {
    RootViewController controller;
    // Of orientations 0 to 5, only the two landscape values may autorotate.
    for (int orientation = 0; orientation <= 5; ++orientation) {
        EXPECT_EQ(controller.shouldAutorotateToInterfaceOrientation(orientation),
                  orientation == UIInterfaceOrientationLandscapeLeft ||
                      orientation == UIInterfaceOrientationLandscapeRight)
            << orientation;
    }
    EXPECT_EQ(controller.supportedInterfaceOrientations(), 24u);
}

}  // namespace
