#pragma once

#include <string>
#include <vector>

// Stands in for the rewarded-video service, which does not exist here. Which
// zones have a video ready, the reward and its currency come from the
// settings "video_ad_ready_zones" (zone ids separated by commas; none by
// default), "video_ad_reward_amount" and "video_ad_currency_name". Playing a
// ready zone runs a whole video at once: started, reward, finished. Playing
// any other zone only reports that the attempt finished unshown. Every play
// is recorded. Main thread only.
class RewardedVideoKit {
public:
    // The service's zone states; only a ready zone can play.
    static constexpr int kZoneStatusUnknown = 0;
    static constexpr int kZoneStatusOff = 1;
    static constexpr int kZoneStatusLoading = 2;
    static constexpr int kZoneStatusActive = 3;

    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void onAdColonyVideoReward(bool success, const std::string& currencyName, int amount,
                                           const std::string& zoneId) = 0;
        virtual void onAdColonyAdStartedInZone(const std::string& zoneId) = 0;
        virtual void onAdColonyAdAttemptFinished(bool shown, const std::string& zoneId) = 0;
    };

    struct Play {
        std::string zoneId;
        bool prePopup = false;
        bool postPopup = false;
    };

    static RewardedVideoKit* sharedKit();

    void configure(const std::string& appId, const std::vector<std::string>& zoneIds, Delegate* delegate,
                   bool logging);
    bool isConfigured() const { return m_configured; }

    int zoneStatus(const std::string& zoneId) const;
    int rewardAmount(const std::string& zoneId) const;
    std::string currencyName(const std::string& zoneId) const;
    void playVideo(const std::string& zoneId, bool prePopup, bool postPopup, Delegate* videoDelegate);
    void cancelAd();
    bool videoIsPlaying() const { return m_playing; }

    const std::vector<Play>& plays() const { return m_plays; }
    // Forgets the configuration and the plays (tests).
    void reset();

private:
    RewardedVideoKit() = default;

    bool m_configured = false;
    bool m_logging = false;
    bool m_playing = false;
    std::vector<std::string> m_zoneIds;
    Delegate* m_delegate = nullptr;
    std::vector<Play> m_plays;
};
