#pragma once

#include <memory>

#include "app/linux/AppControllerServices.h"
#include "engine/platform/linux/EAGLView.h"

// The application delegate's calls as they are carried out on Linux: the
// engine's director and application, the GL view in a window or headless,
// and the game's services. Push notifications and the status bar have no
// counterpart on a desktop; what they were asked is kept. The icon badge is
// the local-notification stand-in's recorded number.
class LinuxAppServices : public AppControllerServices {
public:
    LinuxAppServices(engine::EAGLView::Backend backend, int width, int height);
    ~LinuxAppServices() override;

    engine::EAGLView* glView() const { return m_view.get(); }
    // Drops the GL view (after the director let go of its GL objects).
    void destroyGLView() { m_view.reset(); }
    // A registration the platform must answer: there is no push service here.
    bool takePushRegistrationRequest();

    void analyticsStartSession(engine::GEDictionary* launchOptions) override;
    void startVideoAdManager() override;
    void registerForRemoteNotificationTypes(int types) override;
    engine::GERect mainScreenBounds() override;
    bool createGLView(const engine::GERect& bounds) override;
    void setMultipleTouchEnabled(bool enabled) override;
    void showWindow() override {}
    void setStatusBarHidden(bool) override {}
    void runApplication() override;
    void directorPause() override;
    void directorResume() override;
    void directorPurgeCachedData() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void setIconBadgeNumber(int number) override;
    void log(const std::string& text) override;
    void socialSessionHandleDidBecomeActive() override;
    bool socialSessionHandleOpenURL(const std::string& url) override;
    void socialSessionClose() override;
    void startInterstitialSession() override;
    void cacheInterstitial(const std::string& location) override;
    void appStateWillResignActive() override;
    void appStateDidBecomeActive() override;
    void appStateDidEnterBackground() override;
    void appStateWillEnterForeground() override;
    void timeManagerEnterBackground() override;
    void timeManagerEnterForeground() override;
    void scheduleLocalNotifications() override;
    void setPushToken(const std::string& token) override;
    std::optional<int> myLoginType() override;
    void handleAppRequestURL(const std::string& path, const std::map<std::string, std::string>& query) override;

private:
    engine::EAGLView::Backend m_backend;
    int m_width;
    int m_height;
    std::unique_ptr<engine::EAGLView> m_view;
    bool m_pushRegistrationRequested = false;
};
