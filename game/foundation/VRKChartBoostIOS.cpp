/*
 * Connects the interstitial kit to the game. The single heap instance registers itself as the
 * kit's delegate when it is first made. startSession passes an app id and signature from
 * GameSettings to the kit, with built-in fallbacks, and then opens the session. The kit's
 * callbacks are logged, and closes and clicks are forwarded to whatever delegate is set.
 * sharedInstance has to run before the kit has a delegate to report to.
 */
#include "game/foundation/VRKChartBoostIOS.h"

#include "engine/platform/GELogDebug.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/VRKChartBoostDelegate.h"

namespace {

// Our own credentials; a deployment with an interstitial service sets its own.
constexpr char kDefaultChartBoostAppId[] = "5d2e9a41c07b3f86e1a4d920";
constexpr char kDefaultAppSignature[] = "8f3c1e7a9b2d40c65e18f7a3d9b04c2e6a1f5d87";

}  // namespace

VRKChartBoostIOS* VRKChartBoostIOS::sharedInstance() {
    // Allocated once and never deleted, so the pointer handed to the kit as its delegate stays
    // valid for the whole process.
    static auto* instance = new VRKChartBoostIOS();
    return instance;
}

VRKChartBoostIOS::VRKChartBoostIOS() {
    InterstitialKit::sharedKit()->setDelegate(this);
}

void VRKChartBoostIOS::startSession() {
    const GameSettings* settings = GameSettings::getInstance();
    InterstitialKit* kit = InterstitialKit::sharedKit();
    // The built-in values are the fallbacks passed to GameSettings::value, and both id and
    // signature are given to the kit before its startSession call.
    kit->setAppId(settings->value("interstitial_app_id", kDefaultChartBoostAppId));
    kit->setAppSignature(settings->value("interstitial_app_signature", kDefaultAppSignature));
    kit->startSession();
}

void VRKChartBoostIOS::showInterstitial(const std::string& location) {
    InterstitialKit::sharedKit()->showInterstitial(location);
}

void VRKChartBoostIOS::cacheInterstitial(const std::string& location) {
    InterstitialKit::sharedKit()->cacheInterstitial(location);
}

// Requests are allowed for every location, but the next method refuses them during the first
// session.
bool VRKChartBoostIOS::shouldRequestInterstitial(const std::string&) {
    return true;
}

bool VRKChartBoostIOS::shouldRequestInterstitialsInFirstSession() {
    return false;
}

// Only logs the location; display is allowed for every location.
bool VRKChartBoostIOS::shouldDisplayInterstitial(const std::string& location) {
    engine::GELogDebug("shouldDisplayInterstitial %s", location.c_str());
    return true;
}

void VRKChartBoostIOS::didCacheInterstitial(const std::string& location) {
    engine::GELogDebug("didCacheInterstitial %s", location.c_str());
}

void VRKChartBoostIOS::didFailToLoadInterstitial(const std::string& location) {
    engine::GELogDebug("didFailToLoadInterstitial %s", location.c_str());
}

void VRKChartBoostIOS::didDismissInterstitial(const std::string& location) {
    // As soon as an interstitial is dismissed, the same location is cached again, so a new one is
    // requested before the next show there.
    InterstitialKit::sharedKit()->cacheInterstitial(location);
    engine::GELogDebug("didDismissInterstitial %s", location.c_str());
}

void VRKChartBoostIOS::didCloseInterstitial(const std::string& location) {
    engine::GELogDebug("didCloseInterstitial %s", location.c_str());
    // With no delegate set, a close or click is only logged.
    if (m_delegate != nullptr) {
        m_delegate->onInterstitialClosed(location);
    }
}

void VRKChartBoostIOS::didClickInterstitial(const std::string& location) {
    engine::GELogDebug("didClickInterstitial %s", location.c_str());
    if (m_delegate != nullptr) {
        m_delegate->onInterstitialClicked(location);
    }
}
