#include "game/foundation/InterstitialKit.h"

#include "engine/platform/linux/GELog.h"

InterstitialKit* InterstitialKit::sharedKit() {
    static auto* kit = new InterstitialKit();
    return kit;
}

bool InterstitialKit::startSession() {
    if (m_appId.empty() || m_appSignature.empty()) {
        engine::GELog("interstitials: a session needs the application id and signature");
        return false;
    }
    ++m_sessionsStarted;
    return true;
}

void InterstitialKit::cacheInterstitial(const std::string& location) {
    if (m_pDelegate != nullptr && !m_pDelegate->shouldRequestInterstitial(location)) {
        return;
    }
    m_cacheRequests.push_back(location);
    // There is no service to load from.
    if (m_pDelegate != nullptr) {
        m_pDelegate->didFailToLoadInterstitial(location);
    }
}

void InterstitialKit::showInterstitial(const std::string& location) {
    if (m_pDelegate != nullptr && !m_pDelegate->shouldDisplayInterstitial(location)) {
        return;
    }
    m_shownLocations.push_back(location);
    if (m_pDelegate != nullptr) {
        m_pDelegate->didCloseInterstitial(location);
        m_pDelegate->didDismissInterstitial(location);
    }
}

void InterstitialKit::clearRecords() {
    m_sessionsStarted = 0;
    m_cacheRequests.clear();
    m_shownLocations.clear();
}
