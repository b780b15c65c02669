/*
 * Carries out AppControllerServices on Linux by forwarding each call to an engine singleton or a
 * game manager, mostly in one line each. The object keeps the backend and size it was built with:
 * the size answers mainScreenBounds, and the backend decides the GL view's kind, whether links
 * open in a program and whether message boxes are presented. It owns the GL view made by
 * createGLView until destroyGLView or its own end. Calls that act on an object that may be absent,
 * such as the application, the social session or the view, do nothing when it is absent.
 */
#include "app/linux/LinuxAppServices.h"

#include <GLES2/gl2.h>

#include "engine/core/GEDirector.h"
#include "engine/platform/GEApplication.h"
#include "engine/platform/GELog.h"
#include "engine/platform/GELogDebug.h"
#include "engine/render/GLRenderHooks.h"
#include "game/account/SocialNetworkSession.h"
#include "game/account/TWLFacebookAppRequestManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/foundation/AdvertisingBridge.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/SystemUrlOpener.h"
#include "game/app/TWLAppStateManager.h"
#include "game/net/TWLNotificationManager.h"
#include "game/foundation/VRKAnalytics.h"
#include "engine/platform/GEMessageBox.h"
#include "game/foundation/MessageBoxModal.h"
#include "game/net/LocalNotificationBridge.h"
#include "game/net/TWLTimeManager.h"
#include "game/shop/TWLAdColonyManager.h"

using namespace engine;

LinuxAppServices::LinuxAppServices(EAGLView::Backend backend, int width, int height)
    : m_backend(backend), m_width(width), m_height(height) {
    // A player at a desktop gets links in the browser; headless runs only record them.
    if (backend == EAGLView::Backend::Window && GameSettings::getInstance()->value("url_opener").empty()) {
        SystemUrlOpener::sharedOpener()->setOpenerProgram("xdg-open");
    }
    // So does a message box: a headless run has only its logged line.
    if (backend == EAGLView::Backend::Window) {
        GESetMessageBoxPresenter(&VRKLibrary::MessageBoxModal::present);
    }
}

LinuxAppServices::~LinuxAppServices() {
    // Cleared whatever the backend, so the presenter set for a window run does not outlast these
    // services.
    GESetMessageBoxPresenter(nullptr);
}

bool LinuxAppServices::takePushRegistrationRequest() {
    // Reads and clears the flag, so each request is reported once: after one
    // registerForRemoteNotificationTypes, two calls give true, then false.
    const bool requested = m_pushRegistrationRequested;
    m_pushRegistrationRequested = false;
    return requested;
}

// The launch options are not passed on; the global analytics start takes none.
void LinuxAppServices::analyticsStartSession(GEDictionary*) {
    ::analyticsStartSession();
}

void LinuxAppServices::startVideoAdManager() {
    TWLAdColonyManager::getInstance()->initVideoAds();
}

void LinuxAppServices::registerForRemoteNotificationTypes(int) {
    // The requested types are dropped; only the fact of a request is kept, for
    // takePushRegistrationRequest.
    m_pushRegistrationRequested = true;
}

void LinuxAppServices::setIconBadgeNumber(int number) {
    VRKLibrary::setAppBadgeNumber(number);
}

GERect LinuxAppServices::mainScreenBounds() {
    // The size comes from the constructor: 1280 by 720 gives a rect at the origin, 1280 wide and
    // 720 high.
    return GERect(0.0f, 0.0f, static_cast<float>(m_width), static_cast<float>(m_height));
}

bool LinuxAppServices::createGLView(const GERect& bounds) {
    // No depth buffer: nothing the game draws tests depth, and with one bound
    // the software GL driver spends about a fifth more on the same pixels.
    m_view = EAGLView::viewWithFrame(bounds, kEAGLColorFormatRGBA8, 0, m_backend);
    // A failed view leaves the render hooks uninstalled and makes the call return false.
    if (m_view == nullptr) {
        return false;
    }
    // The director draws on the view through the renderer.
    GLRenderHooks::install();
    return true;
}

void LinuxAppServices::setMultipleTouchEnabled(bool enabled) {
    // Before createGLView, or after destroyGLView, there is no view and the call does nothing.
    if (m_view) {
        m_view->setMultipleTouchEnabled(enabled);
    }
}

void LinuxAppServices::runApplication() {
    // With no shared application the call does nothing.
    if (GEApplication* application = GEApplication::sharedApplication()) {
        application->run();
    }
}

void LinuxAppServices::directorPause() {
    GEDirector::sharedDirector()->pause();
}

void LinuxAppServices::directorResume() {
    GEDirector::sharedDirector()->resume();
}

void LinuxAppServices::directorPurgeCachedData() {
    GEDirector::sharedDirector()->purgeCachedData();
}

void LinuxAppServices::applicationDidEnterBackground() {
    if (GEApplication* application = GEApplication::sharedApplication()) {
        application->applicationDidEnterBackground();
    }
}

void LinuxAppServices::applicationWillEnterForeground() {
    if (GEApplication* application = GEApplication::sharedApplication()) {
        application->applicationWillEnterForeground();
    }
}

void LinuxAppServices::log(const std::string& text) {
    // Notification outcomes mean nothing to a player here: developers ask for them.
    GELogDebug("%s", text.c_str());
}

// A failed login leaves the social network without an active session.
void LinuxAppServices::socialSessionHandleDidBecomeActive() {
    // With no active session the call does nothing.
    if (const auto session = VRKLibrary::SocialNetworkSession::activeSession()) {
        session->handleDidBecomeActive();
    }
}

bool LinuxAppServices::socialSessionHandleOpenURL(const std::string& url) {
    const auto session = VRKLibrary::SocialNetworkSession::activeSession();
    // Without an active session the URL counts as not handled.
    return session != nullptr && session->handleOpenURL(url);
}

void LinuxAppServices::socialSessionClose() {
    if (const auto session = VRKLibrary::SocialNetworkSession::activeSession()) {
        session->close();
    }
}

void LinuxAppServices::startInterstitialSession() {
    chartBoostStartSession();
}

void LinuxAppServices::cacheInterstitial(const std::string& location) {
    chartBoostCacheInterstitial(location);
}

void LinuxAppServices::appStateWillResignActive() {
    VRKLibrary::TWLAppStateManager::getInstance()->onWillResignActive();
}

void LinuxAppServices::appStateDidBecomeActive() {
    VRKLibrary::TWLAppStateManager::getInstance()->onDidBecomeActive();
}

void LinuxAppServices::appStateDidEnterBackground() {
    VRKLibrary::TWLAppStateManager::getInstance()->onDidEnterBackground();
}

void LinuxAppServices::appStateWillEnterForeground() {
    VRKLibrary::TWLAppStateManager::getInstance()->onWillEnterForeground();
}

void LinuxAppServices::timeManagerEnterBackground() {
    TWLTimeManager::getInstance()->onEnterBackground();
}

void LinuxAppServices::timeManagerEnterForeground() {
    TWLTimeManager::getInstance()->onEnterForeground();
}

void LinuxAppServices::scheduleLocalNotifications() {
    // The notifications are scheduled for the social manager's notification player.
    VRKLibrary::TWLNotificationManager::getInstance()->scheduleLocalNotifications(
        VRKLibrary::TWLSocialManager::getInstance()->getNotificationPlayer());
}

void LinuxAppServices::setPushToken(const std::string& token) {
    VRKLibrary::TWLNotificationManager::getInstance()->setPushToken(token);
}

std::optional<int> LinuxAppServices::myLoginType() {
    const VRKLibrary::TWLSocialUser* me = VRKLibrary::TWLSocialManager::getInstance()->getMe();
    // No signed-in user, or a user without login data, gives no login type.
    if (me == nullptr || me->getLoginData() == nullptr) {
        return std::nullopt;
    }
    return me->getLoginType();
}

void LinuxAppServices::handleAppRequestURL(const std::string& path, const std::map<std::string, std::string>& query) {
    // The path and query are passed on unchanged to the app-request manager.
    VRKLibrary::TWLFacebookAppRequestManager::getInstance()->handleOpenUrl(path, query);
}
