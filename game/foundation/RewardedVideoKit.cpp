/*
 * Keeps the video-ad configuration and answers queries from game settings alone. A zone is ready
 * only if it was configured and appears in "video_ad_ready_zones". playVideo records each request.
 * For a ready zone it runs the start, reward and finish callbacks in that order inside the call;
 * for any other zone it reports only a failed finish.
 */
#include "game/foundation/RewardedVideoKit.h"

#include <algorithm>
#include <cstdlib>

#include "engine/platform/GELog.h"
#include "engine/platform/GELogDebug.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/VRKStringUtils.h"

RewardedVideoKit* RewardedVideoKit::sharedKit() {
    // Created on the first call and never deleted.
    static auto* kit = new RewardedVideoKit();
    return kit;
}

// The first parameter is ignored. A new configure replaces the zones, the delegate and the logging
// flag.
void RewardedVideoKit::configure(const std::string&, const std::vector<std::string>& zoneIds, Delegate* delegate,
                                 bool logging) {
    m_configured = true;
    m_zoneIds = zoneIds;
    m_delegate = delegate;
    m_logging = logging;
    if (m_logging) {
        engine::GELogDebug("video ads: no video service here; zones are ready only as the settings say");
    }
}

int RewardedVideoKit::zoneStatus(const std::string& zoneId) const {
    if (!m_configured || std::find(m_zoneIds.begin(), m_zoneIds.end(), zoneId) == m_zoneIds.end()) {
        return kZoneStatusUnknown;
    }
    // The settings are read again on every query, so a change to them takes effect at once.
    for (const std::string& ready : splitString(GameSettings::getInstance()->value("video_ad_ready_zones"), ",")) {
        if (ready == zoneId) {
            return kZoneStatusActive;
        }
    }
    return kZoneStatusOff;
}

int RewardedVideoKit::rewardAmount(const std::string&) const {
    // atoi gives 0 for a setting that is not a number; every zone gets the same amount.
    return std::atoi(GameSettings::getInstance()->value("video_ad_reward_amount", "0").c_str());
}

std::string RewardedVideoKit::currencyName(const std::string&) const {
    return GameSettings::getInstance()->value("video_ad_currency_name");
}

void RewardedVideoKit::playVideo(const std::string& zoneId, bool prePopup, bool postPopup, Delegate* videoDelegate) {
    // Recorded before any check, so failed requests are listed too.
    m_plays.push_back(Play{zoneId, prePopup, postPopup});
    // A delegate given for this call takes precedence over the configured one.
    Delegate* delegate = videoDelegate != nullptr ? videoDelegate : m_delegate;
    if (zoneStatus(zoneId) != kZoneStatusActive) {
        if (m_logging) {
            engine::GELog("video ads: no video ready in zone %s", zoneId.c_str());
        }
        if (delegate != nullptr) {
            delegate->onAdColonyAdAttemptFinished(false, zoneId);
        }
        return;
    }
    m_playing = true;
    if (delegate != nullptr) {
        delegate->onAdColonyAdStartedInZone(zoneId);
    }
    // The reward goes to the service's own delegate, as the service does.
    if (m_delegate != nullptr) {
        m_delegate->onAdColonyVideoReward(true, currencyName(zoneId), rewardAmount(zoneId), zoneId);
    }
    // m_playing is true only while the start and reward callbacks run.
    m_playing = false;
    if (delegate != nullptr) {
        delegate->onAdColonyAdAttemptFinished(true, zoneId);
    }
}

void RewardedVideoKit::cancelAd() {
    // Only clears the flag; no callback runs.
    m_playing = false;
}

// Replaces the whole state, including the recorded plays, the delegate and the configured flag.
void RewardedVideoKit::reset() {
    *this = RewardedVideoKit();
}
