#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/GERect.h"

namespace engine {
class GEDictionary;
}

// Everything the platform application delegate asks of the engine, the
// platform and the game's services, one operation per step of its launch
// and life-cycle handling. The application runs on LinuxAppServices; tests
// put a recording stand-in in its place to follow the order of the calls.
class AppControllerServices {
public:
    virtual ~AppControllerServices() = default;

    // Launch.
    virtual void analyticsStartSession(engine::GEDictionary* launchOptions) = 0;
    // Makes the video-ad manager when it does not exist yet, and initialises it.
    virtual void startVideoAdManager() = 0;
    virtual void registerForRemoteNotificationTypes(int types) = 0;
    // The main screen's bounds in points; a zero rectangle when there is none.
    virtual engine::GERect mainScreenBounds() = 0;
    // The GL view over the window's bounds: RGBA8 colour, 16-bit depth, no
    // preserved back buffer, no multisampling. False when there is no GL.
    virtual bool createGLView(const engine::GERect& bounds) = 0;
    virtual void setMultipleTouchEnabled(bool enabled) = 0;
    virtual void showWindow() = 0;
    virtual void setStatusBarHidden(bool hidden) = 0;
    // GEApplication::run on the shared application.
    virtual void runApplication() = 0;

    // The director.
    virtual void directorPause() = 0;
    virtual void directorResume() = 0;
    virtual void directorPurgeCachedData() = 0;

    // The shared application's background transitions (the game's part).
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The platform application.
    virtual void setIconBadgeNumber(int number) = 0;
    virtual void log(const std::string& text) = 0;

    // The social network's active session.
    virtual void socialSessionHandleDidBecomeActive() = 0;
    virtual bool socialSessionHandleOpenURL(const std::string& url) = 0;
    virtual void socialSessionClose() = 0;

    // The game's services.
    virtual void startInterstitialSession() = 0;
    virtual void cacheInterstitial(const std::string& location) = 0;
    virtual void appStateWillResignActive() = 0;
    virtual void appStateDidBecomeActive() = 0;
    virtual void appStateDidEnterBackground() = 0;
    virtual void appStateWillEnterForeground() = 0;
    virtual void timeManagerEnterBackground() = 0;
    virtual void timeManagerEnterForeground() = 0;
    virtual void scheduleLocalNotifications() = 0;
    virtual void setPushToken(const std::string& token) = 0;
    // The login type of the player's own user, when there is a user with login data.
    virtual std::optional<int> myLoginType() = 0;
    virtual void handleAppRequestURL(const std::string& path, const std::map<std::string, std::string>& query) = 0;
};
