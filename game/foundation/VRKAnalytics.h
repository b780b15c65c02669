#pragma once

#include <string>
#include <vector>

namespace engine {
class GEDictionary;
}

// Stand-ins for the game's analytics and interstitial-advertising bridges
// until the game's own take their place. There is no analytics or ad service
// on this platform: the calls are kept so that the launch and activation
// order can be checked, and no interstitial ever becomes available.

// Starts the analytics session; the launch options are not read.
void analyticsStartSession(engine::GEDictionary* launchOptions);
// Starts the interstitial-advertising session.
void startInterstitialSession();
// Asks for an interstitial at a location to be cached.
void cacheInterstitial(const std::string& location);

// What the bridges were asked so far.
struct AdvertisingCalls {
    int analyticsSessionsStarted = 0;
    int interstitialSessionsStarted = 0;
    std::vector<std::string> cachedLocations;
};
const AdvertisingCalls& advertisingCalls();
void clearAdvertisingCalls();
