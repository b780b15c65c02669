#pragma once

#include <string>

namespace engine {

// What the lobby hears of a full-screen interstitial.
class VRKChartBoostDelegate {
public:
    virtual ~VRKChartBoostDelegate() = default;
    virtual void onInterstitialClosed(const std::string& location) = 0;
    virtual void onInterstitialClicked(const std::string& location) = 0;
};

}  // namespace engine
