/*
 * Forwards each rewarded-video and interstitial call to the matching method of the VRKAdColonyIOS
 * or VRKChartBoostIOS shared instance. Arguments and results pass through unchanged. Each call
 * fetches the instance again, and this file keeps no state of its own.
 */
#include "game/foundation/AdvertisingBridge.h"

#include "game/foundation/VRKAdColonyIOS.h"
#include "game/foundation/VRKChartBoostIOS.h"

void adColonyInit() {
    VRKAdColonyIOS::sharedInstance()->initAdColony();
}

void adColonySetDelegate(engine::VRKAdColonyDelegate* delegate) {
    VRKAdColonyIOS::sharedInstance()->setDelegate(delegate);
}

// The slot is passed on without a range check.
bool adColonyCanPlay(int slot) {
    return VRKAdColonyIOS::sharedInstance()->canPlay(slot);
}

void adColonyPlayVideo(int slot, bool prePopup, bool postPopup) {
    VRKAdColonyIOS::sharedInstance()->playVideo(slot, prePopup, postPopup);
}

int adColonyRewardAmount(int slot) {
    return VRKAdColonyIOS::sharedInstance()->rewardAmount(slot);
}

std::string adColonyCurrencyName(int slot) {
    return VRKAdColonyIOS::sharedInstance()->currencyName(slot);
}

bool adColonyIsVideoPlaying() {
    return VRKAdColonyIOS::sharedInstance()->isVideoPlaying();
}

void chartBoostStartSession() {
    VRKChartBoostIOS::sharedInstance()->startSession();
}

void chartBoostSetDelegate(engine::VRKChartBoostDelegate* delegate) {
    VRKChartBoostIOS::sharedInstance()->setDelegate(delegate);
}

// The location string is taken by value and passed on as it is.
void chartBoostShowInterstitial(std::string location) {
    VRKChartBoostIOS::sharedInstance()->showInterstitial(location);
}

void chartBoostCacheInterstitial(std::string location) {
    VRKChartBoostIOS::sharedInstance()->cacheInterstitial(location);
}
