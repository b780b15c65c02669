/*
 * Acts as the platform's application delegate by turning each launch, life-cycle, notification and
 * URL event into an ordered series of calls on AppControllerServices, its only route to the
 * engine, platform and game. Launch builds the window and root view controller, which this class
 * owns, and starts the engine application last. The other handlers keep no state of their own:
 * they clear the badge, pause or resume the director, and pass push tokens and Facebook
 * app-request URLs on to the game.
 */
#include "app/linux/AppController.h"

#include <algorithm>

#include "app/linux/AppControllerServices.h"
#include "app/linux/URLComponents.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/foundation/VRKURLStringHelper.h"

using VRKLibrary::VRKURLStringHelper;

AppController::AppController(AppControllerServices& services) : m_services(services) {}

AppController::~AppController() = default;

bool AppController::applicationDidFinishLaunchingWithOptions(engine::GEDictionary* launchOptions) {
    m_services.analyticsStartSession(launchOptions);
    m_services.startVideoAdManager();
    m_services.registerForRemoteNotificationTypes(kRemoteNotificationTypes);

    // The window takes the main screen's bounds, and the GL view is then made over the window's
    // bounds, so a missing screen gives a zero-sized window and view.
    m_window = std::make_unique<UIWindow>(m_services.mainScreenBounds());
    const bool hasView = m_services.createGLView(m_window->bounds());
    // Touch settings apply only when a GL view was made; without GL the launch still goes on and
    // returns true.
    if (hasView) {
        m_services.setMultipleTouchEnabled(false);
    }

    m_viewController = std::make_unique<RootViewController>();
    m_viewController->setWantsFullScreenLayout(true);
    // Every system here is newer than the one that needed the view added by hand.
    m_window->setRootViewController(m_viewController.get());

    m_window->makeKeyAndVisible();
    m_services.showWindow();
    m_services.setStatusBarHidden(true);

    // The engine application is started only after the window is visible and the status bar
    // hidden.
    m_services.runApplication();
    return true;
}

void AppController::applicationWillResignActive() {
    m_services.directorPause();
    m_services.appStateWillResignActive();
}

void AppController::applicationDidBecomeActive() {
    m_services.setIconBadgeNumber(0);
    m_services.directorResume();
    m_services.socialSessionHandleDidBecomeActive();
    // The interstitial session starts before an interstitial is cached for the fixed location.
    m_services.startInterstitialSession();
    m_services.cacheInterstitial(kInterstitialLocation);
    m_services.appStateDidBecomeActive();
}

void AppController::applicationDidEnterBackground() {
    m_services.applicationDidEnterBackground();
    m_services.timeManagerEnterBackground();
    m_services.scheduleLocalNotifications();
    m_services.appStateDidEnterBackground();
}

void AppController::applicationWillEnterForeground() {
    m_services.applicationWillEnterForeground();
    m_services.timeManagerEnterForeground();
    m_services.appStateWillEnterForeground();
}

void AppController::applicationWillTerminate() {
    m_services.socialSessionClose();
}

void AppController::applicationDidReceiveMemoryWarning() {
    m_services.directorPurgeCachedData();
}

std::string AppController::pushTokenText(const std::string& deviceTokenDescription) {
    std::string text = deviceTokenDescription;
    // One remove-erase pass per character: "<ab12 cd34>" becomes "ab12cd34", and an empty
    // description gives an empty token.
    for (char removed : {'<', '>', ' '}) {
        text.erase(std::remove(text.begin(), text.end(), removed), text.end());
    }
    return text;
}

void AppController::didRegisterForRemoteNotificationsWithDeviceToken(const std::string& deviceTokenDescription) {
    m_services.setPushToken(pushTokenText(deviceTokenDescription));
}

void AppController::didFailToRegisterForRemoteNotificationsWithError(const std::string& errorDescription) {
    m_services.log("-[AppController application:didFailToRegisterForRemoteNotificationsWithError:], " +
                   errorDescription);
}

void AppController::didReceiveRemoteNotification() {
    m_services.setIconBadgeNumber(0);
}

void AppController::didReceiveLocalNotification(const std::string& userInfoDescription) {
    m_services.setIconBadgeNumber(0);
    m_services.log("-[AppController application:didReceiveLocalNotification:], " + userInfoDescription);
}

bool AppController::openURL(const std::string& url) {
    // An empty optional (no user with login data) never equals the Facebook type, so only Facebook
    // logins parse the URL; a URL without a query passes a null query string on.
    if (m_services.myLoginType() == VRKLibrary::VRKSocialLoginData::kLoginTypeFacebook) {
        const URLComponents components = URLComponents::parse(url);
        engine::GEDictionary* pairs =
            VRKURLStringHelper::queryStringToDict(components.query ? components.query->c_str() : nullptr);
        m_services.handleAppRequestURL(components.path, VRKURLStringHelper::strMapFromDictionary(pairs));
    }
    // The social session's answer is returned whether or not the app-request branch ran.
    return m_services.socialSessionHandleOpenURL(url);
}
