#pragma once

#include <string>
#include <vector>

#include "game/foundation/RewardedVideoKit.h"

namespace engine {
class VRKAdColonyDelegate;
}

// The game's glue to the rewarded-video service: it configures the service
// with the application id and the three zones, and turns the service's
// callbacks into calls on the shop's VRKAdColonyDelegate. The ids are the
// settings "video_ad_app_id" and "video_ad_zone_1" to "video_ad_zone_3".
// Zone slots count from 1. Main thread only; the one instance lives until
// the process ends.
class VRKAdColonyIOS : public RewardedVideoKit::Delegate {
public:
    static constexpr int kZoneSlotCount = 3;

    static VRKAdColonyIOS* sharedInstance();

    // Configures the service: the application id, the zones, this glue as
    // its delegate, logging on.
    void initAdColony();
    // Replaces the delegate; null clears it. A delegate must be cleared before it goes.
    void setDelegate(engine::VRKAdColonyDelegate* delegate) { m_delegate = delegate; }
    engine::VRKAdColonyDelegate* getDelegate() const { return m_delegate; }

    // Slots outside 1 to 3 name no zone: not ready, no reward.
    bool canPlay(int slot) const;
    void playVideo(int slot, bool prePopup, bool postPopup);
    int rewardAmount(int slot) const;
    std::string currencyName(int slot) const;
    void cancelVideo();
    bool isVideoPlaying() const;

    const std::vector<std::string>& getZoneIds() const { return m_zoneIds; }

    void onAdColonyVideoReward(bool success, const std::string& currencyName, int amount,
                               const std::string& zoneId) override;
    void onAdColonyAdStartedInZone(const std::string& zoneId) override;
    void onAdColonyAdAttemptFinished(bool shown, const std::string& zoneId) override;

    VRKAdColonyIOS(const VRKAdColonyIOS&) = delete;
    VRKAdColonyIOS& operator=(const VRKAdColonyIOS&) = delete;

private:
    VRKAdColonyIOS();
    ~VRKAdColonyIOS() override = default;

    // The zone id of a slot, or null outside 1 to 3.
    const std::string* zoneForSlot(int slot) const;

    engine::VRKAdColonyDelegate* m_delegate = nullptr;
    std::vector<std::string> m_zoneIds;
};
