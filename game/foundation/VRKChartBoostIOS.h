#pragma once

#include <string>

#include "game/foundation/InterstitialKit.h"

namespace engine {
class VRKChartBoostDelegate;
}

// The game's glue to the interstitial-advertising service: it becomes the
// service's delegate when it is made, starts sessions with the application
// id and signature (the settings "interstitial_app_id" and
// "interstitial_app_signature"), logs the service's callbacks and passes
// closes and clicks on to the lobby's VRKChartBoostDelegate. Main thread only;
// the one instance lives until the process ends.
class VRKChartBoostIOS : public InterstitialKit::Delegate {
public:
    static VRKChartBoostIOS* sharedInstance();

    void startSession();
    // A delegate must be cleared before it goes.
    void setDelegate(engine::VRKChartBoostDelegate* delegate) { m_delegate = delegate; }
    engine::VRKChartBoostDelegate* getDelegate() const { return m_delegate; }
    void showInterstitial(const std::string& location);
    void cacheInterstitial(const std::string& location);

    bool shouldRequestInterstitial(const std::string& location) override;
    bool shouldRequestInterstitialsInFirstSession() override;
    bool shouldDisplayInterstitial(const std::string& location) override;
    void didCacheInterstitial(const std::string& location) override;
    void didFailToLoadInterstitial(const std::string& location) override;
    void didDismissInterstitial(const std::string& location) override;
    void didCloseInterstitial(const std::string& location) override;
    void didClickInterstitial(const std::string& location) override;

    VRKChartBoostIOS(const VRKChartBoostIOS&) = delete;
    VRKChartBoostIOS& operator=(const VRKChartBoostIOS&) = delete;

private:
    VRKChartBoostIOS();
    ~VRKChartBoostIOS() override = default;

    engine::VRKChartBoostDelegate* m_delegate = nullptr;
};
