/*
 * Stands in for the application controller's services in tests: each override appends a text entry
 * to calls, the method name followed by its arguments after a space, and answers the delegate's
 * questions from public fields a test sets beforehand. By default the screen is 480x320, the GL
 * view can be made, no login type is known and no URL is claimed by the social session. take hands
 * over what was recorded and leaves the list empty, so a test can check one step of the delegate
 * at a time.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/linux/AppControllerServices.h"

// Writes every call of the application delegate down, in order, and answers
// the few questions it asks with what the test set.
class RecordingAppServices : public AppControllerServices {
public:
    // Entries such as "createGLView 480x320" or "setMultipleTouchEnabled yes", in call order.
    std::vector<std::string> calls;
    engine::GERect screenBounds{0.0f, 0.0f, 480.0f, 320.0f};
    bool glViewAvailable = true;
    // Empty by default; myLoginType records its call and returns this as set.
    std::optional<int> loginType;
    bool sessionClaimsURL = false;
    std::string lastPath;
    std::map<std::string, std::string> lastQuery;

    // Swapping with an empty vector returns the calls and resets the list in one step, without
    // copying.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    void analyticsStartSession(engine::GEDictionary*) override { calls.emplace_back("analyticsStartSession"); }
    void startVideoAdManager() override { calls.emplace_back("startVideoAdManager"); }
    void registerForRemoteNotificationTypes(int types) override {
        calls.push_back("registerForRemoteNotificationTypes " + std::to_string(types));
    }
    engine::GERect mainScreenBounds() override { return screenBounds; }
    // The size is recorded truncated to whole numbers, for example 480.9 becomes 480; the answer
    // comes from glViewAvailable, so a test can make creation fail.
    bool createGLView(const engine::GERect& bounds) override {
        calls.push_back("createGLView " + std::to_string(static_cast<int>(bounds.size.width)) + "x" +
                        std::to_string(static_cast<int>(bounds.size.height)));
        return glViewAvailable;
    }
    void setMultipleTouchEnabled(bool enabled) override {
        calls.push_back(std::string("setMultipleTouchEnabled ") + (enabled ? "yes" : "no"));
    }
    void showWindow() override { calls.emplace_back("showWindow"); }
    void setStatusBarHidden(bool hidden) override {
        calls.push_back(std::string("setStatusBarHidden ") + (hidden ? "yes" : "no"));
    }
    void runApplication() override { calls.emplace_back("runApplication"); }
    void directorPause() override { calls.emplace_back("directorPause"); }
    void directorResume() override { calls.emplace_back("directorResume"); }
    void directorPurgeCachedData() override { calls.emplace_back("directorPurgeCachedData"); }
    void applicationDidEnterBackground() override { calls.emplace_back("applicationDidEnterBackground"); }
    void applicationWillEnterForeground() override { calls.emplace_back("applicationWillEnterForeground"); }
    void setIconBadgeNumber(int number) override { calls.push_back("setIconBadgeNumber " + std::to_string(number)); }
    void log(const std::string& text) override { calls.push_back("log " + text); }
    void socialSessionHandleDidBecomeActive() override { calls.emplace_back("socialSessionHandleDidBecomeActive"); }
    // Whether the session takes the URL comes from sessionClaimsURL.
    bool socialSessionHandleOpenURL(const std::string& url) override {
        calls.push_back("socialSessionHandleOpenURL " + url);
        return sessionClaimsURL;
    }
    void socialSessionClose() override { calls.emplace_back("socialSessionClose"); }
    void startInterstitialSession() override { calls.emplace_back("startInterstitialSession"); }
    void cacheInterstitial(const std::string& location) override { calls.push_back("cacheInterstitial " + location); }
    void appStateWillResignActive() override { calls.emplace_back("appStateWillResignActive"); }
    void appStateDidBecomeActive() override { calls.emplace_back("appStateDidBecomeActive"); }
    void appStateDidEnterBackground() override { calls.emplace_back("appStateDidEnterBackground"); }
    void appStateWillEnterForeground() override { calls.emplace_back("appStateWillEnterForeground"); }
    void timeManagerEnterBackground() override { calls.emplace_back("timeManagerEnterBackground"); }
    void timeManagerEnterForeground() override { calls.emplace_back("timeManagerEnterForeground"); }
    void scheduleLocalNotifications() override { calls.emplace_back("scheduleLocalNotifications"); }
    void setPushToken(const std::string& token) override { calls.push_back("setPushToken " + token); }
    std::optional<int> myLoginType() override {
        calls.emplace_back("myLoginType");
        return loginType;
    }
    // Only the path goes into calls; path and query are also kept whole, each call overwriting the
    // last.
    void handleAppRequestURL(const std::string& path, const std::map<std::string, std::string>& query) override {
        calls.push_back("handleAppRequestURL " + path);
        lastPath = path;
        lastQuery = query;
    }
};
