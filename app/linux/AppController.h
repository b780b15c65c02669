#pragma once

#include <memory>
#include <string>

#include "app/linux/RootViewController.h"
#include "app/linux/UIWindow.h"

namespace engine {
class GEDictionary;
}

class AppControllerServices;

// The platform application delegate: launches the game's services, the
// window, the GL view and the engine application, and hands the
// application's life-cycle events to the director and to the game.
class AppController {
public:
    // Badge 1, sound 2, alert 4.
    static constexpr int kRemoteNotificationTypes = 7;
    static constexpr const char* kInterstitialLocation = "tallowmere2";

    explicit AppController(AppControllerServices& services);
    ~AppController();

    bool applicationDidFinishLaunchingWithOptions(engine::GEDictionary* launchOptions);
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void applicationWillTerminate();
    void applicationDidReceiveMemoryWarning();
    // deviceTokenDescription is the token as the platform describes it: hex
    // digits in angle brackets, in groups separated by spaces.
    void didRegisterForRemoteNotificationsWithDeviceToken(const std::string& deviceTokenDescription);
    void didFailToRegisterForRemoteNotificationsWithError(const std::string& errorDescription);
    void didReceiveRemoteNotification();
    void didReceiveLocalNotification(const std::string& userInfoDescription);
    // The answer of the social network's session to the URL.
    bool openURL(const std::string& url);

    UIWindow* window() const { return m_window.get(); }
    RootViewController* viewController() const { return m_viewController.get(); }

    // The token description with every "<", then every ">", then every " " removed.
    static std::string pushTokenText(const std::string& deviceTokenDescription);

    AppController(const AppController&) = delete;
    AppController& operator=(const AppController&) = delete;

private:
    AppControllerServices& m_services;
    std::unique_ptr<UIWindow> m_window;
    std::unique_ptr<RootViewController> m_viewController;
};
