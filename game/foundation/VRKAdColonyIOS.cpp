/*
 * Maps the game's zone slots 1 to 3 onto rewarded-video zone ids and passes each query or play
 * request to RewardedVideoKit's shared kit. The ids are read from game settings once, when the
 * single instance is built, so later changes to the settings do not reach the zone list. The
 * service's callbacks come back here and go to whichever delegate is set at that moment, or are
 * dropped when none is.
 */
#include "game/foundation/VRKAdColonyIOS.h"

#include "game/foundation/GameSettings.h"
#include "game/foundation/VRKAdColonyDelegate.h"

namespace {

// Our own ids; a deployment with a video service sets its own.
constexpr char kDefaultAdColonyAppId[] = "app4c1e5b0f9a7d3286e41bc0";
// Each default is the fallback passed with the setting at the same index of kZoneSettingNames;
// index i belongs to slot i+1.
constexpr const char* kDefaultZoneIds[VRKAdColonyIOS::kZoneSlotCount] = {
    "vz0f7a3c9e21d84b56a0c3e7",
    "vz5b2e8d0a47c6f1938b2d4a",
    "vz9c4f1a6e3b807d25e9f0c1",
};
constexpr const char* kZoneSettingNames[VRKAdColonyIOS::kZoneSlotCount] = {
    "video_ad_zone_1",
    "video_ad_zone_2",
    "video_ad_zone_3",
};

}  // namespace

VRKAdColonyIOS* VRKAdColonyIOS::sharedInstance() {
    // Made on the first call and never deleted, so the pointer stays valid for the whole process;
    // the private destructor keeps callers from deleting it.
    static auto* instance = new VRKAdColonyIOS();
    return instance;
}

VRKAdColonyIOS::VRKAdColonyIOS() {
    for (int slot = 0; slot < kZoneSlotCount; ++slot) {
        // Slot order is kept, so m_zoneIds[0] is slot 1, which zoneForSlot relies on.
        m_zoneIds.push_back(GameSettings::getInstance()->value(kZoneSettingNames[slot], kDefaultZoneIds[slot]));
    }
}

void VRKAdColonyIOS::initAdColony() {
    RewardedVideoKit::sharedKit()->configure(GameSettings::getInstance()->value("video_ad_app_id", kDefaultAdColonyAppId),
                                             m_zoneIds, this, true);
}

const std::string* VRKAdColonyIOS::zoneForSlot(int slot) const {
    if (slot < 1 || slot > kZoneSlotCount) {
        return nullptr;
    }
    // Slot 1 maps to index 0, so slot 3 reads m_zoneIds[2]; the check above keeps the index within
    // the three entries the constructor pushed.
    return &m_zoneIds[static_cast<std::size_t>(slot - 1)];
}

bool VRKAdColonyIOS::canPlay(int slot) const {
    const std::string* zone = zoneForSlot(slot);
    // The null check runs first, so a bad slot never reaches the kit; only a zone the kit reports
    // as active counts as playable.
    return zone != nullptr && RewardedVideoKit::sharedKit()->zoneStatus(*zone) == RewardedVideoKit::kZoneStatusActive;
}

void VRKAdColonyIOS::playVideo(int slot, bool prePopup, bool postPopup) {
    // A slot outside 1 to 3 plays nothing, and no callback follows.
    if (const std::string* zone = zoneForSlot(slot)) {
        RewardedVideoKit::sharedKit()->playVideo(*zone, prePopup, postPopup, this);
    }
}

int VRKAdColonyIOS::rewardAmount(int slot) const {
    const std::string* zone = zoneForSlot(slot);
    return zone != nullptr ? RewardedVideoKit::sharedKit()->rewardAmount(*zone) : 0;
}

std::string VRKAdColonyIOS::currencyName(int slot) const {
    const std::string* zone = zoneForSlot(slot);
    return zone != nullptr ? RewardedVideoKit::sharedKit()->currencyName(*zone) : std::string();
}

void VRKAdColonyIOS::cancelVideo() {
    RewardedVideoKit::sharedKit()->cancelAd();
}

bool VRKAdColonyIOS::isVideoPlaying() const {
    return RewardedVideoKit::sharedKit()->videoIsPlaying();
}

// The success flag and the zone id are dropped; the delegate gets the amount first and then the
// currency name, the reverse of this callback's order.
void VRKAdColonyIOS::onAdColonyVideoReward(bool, const std::string& currencyName, int amount, const std::string&) {
    if (m_delegate != nullptr) {
        m_delegate->onVideoAdReward(amount, currencyName);
    }
}

void VRKAdColonyIOS::onAdColonyAdStartedInZone(const std::string&) {
    if (m_delegate != nullptr) {
        m_delegate->onVideoAdStarted();
    }
}

// Forwarded whether or not the video was shown; the shown flag is not passed on.
void VRKAdColonyIOS::onAdColonyAdAttemptFinished(bool, const std::string&) {
    if (m_delegate != nullptr) {
        m_delegate->onVideoAdFinished();
    }
}
