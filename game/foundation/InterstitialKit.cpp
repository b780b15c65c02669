/*
 * Simulates the interstitial service in the shared kit. A location goes through cacheInterstitial
 * into m_cached only while m_loads is set, and a later showInterstitial consumes it. Each request
 * is recorded for tests, and the delegate, when set, can veto a request or a display and hears
 * each outcome.
 */
#include "game/foundation/InterstitialKit.h"

#include "engine/platform/GELog.h"
#include "engine/platform/GELogDebug.h"

InterstitialKit* InterstitialKit::sharedKit() {
    static auto* kit = new InterstitialKit();
    return kit;
}

bool InterstitialKit::startSession() {
    if (m_appId.empty() || m_appSignature.empty()) {
        engine::GELogDebug("interstitials: a session needs the application id and signature");
        return false;
    }
    ++m_sessionsStarted;
    return true;
}

void InterstitialKit::cacheInterstitial(const std::string& location) {
    // A delegate veto returns before the request is recorded.
    if (m_delegate != nullptr && !m_delegate->shouldRequestInterstitial(location)) {
        return;
    }
    m_cacheRequests.push_back(location);
    // With loading scripted on, the location is cached and the delegate is told at once. Otherwise
    // the delegate hears a load failure.
    if (m_loads) {
        m_cached.insert(location);
        if (m_delegate != nullptr) {
            m_delegate->didCacheInterstitial(location);
        }
        return;
    }
    // There is no service to load from.
    if (m_delegate != nullptr) {
        m_delegate->didFailToLoadInterstitial(location);
    }
}

void InterstitialKit::showInterstitial(const std::string& location) {
    m_showRequests.push_back(location);
    // The show is recorded even when nothing is cached, and nothing more happens.
    if (m_cached.count(location) == 0) {
        return;
    }
    if (m_delegate != nullptr && !m_delegate->shouldDisplayInterstitial(location)) {
        return;
    }
    // Each cached location serves one show and must be cached again before the next.
    m_cached.erase(location);
    m_shownLocations.push_back(location);
    if (m_delegate != nullptr) {
        // Close is reported before dismiss.
        m_delegate->didCloseInterstitial(location);
        m_delegate->didDismissInterstitial(location);
    }
}

void InterstitialKit::clearRecords() {
    m_sessionsStarted = 0;
    m_cacheRequests.clear();
    m_showRequests.clear();
    m_shownLocations.clear();
    m_cached.clear();
    // Also turns loading back off, while the delegate and credentials stay.
    m_loads = false;
}
