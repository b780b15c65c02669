#pragma once

#include <string>

namespace engine {
class VRKAdColonyDelegate;
class VRKChartBoostDelegate;
}  // namespace engine

// The game code's door to the advertising glue (VRKAdColonyIOS and
// VRKChartBoostIOS). Main thread only.

// Rewarded videos; zone slots 1 to 3.
void adColonyInit();
void adColonySetDelegate(engine::VRKAdColonyDelegate* delegate);
bool adColonyCanPlay(int slot);
void adColonyPlayVideo(int slot, bool prePopup, bool postPopup);
int adColonyRewardAmount(int slot);
std::string adColonyCurrencyName(int slot);
bool adColonyIsVideoPlaying();

// Interstitials.
void chartBoostStartSession();
void chartBoostSetDelegate(engine::VRKChartBoostDelegate* delegate);
void chartBoostShowInterstitial(std::string location);
void chartBoostCacheInterstitial(std::string location);
