#include "game/foundation/VRKAnalytics.h"

#include "engine/platform/GELog.h"
#include "engine/platform/GELogDebug.h"

namespace {
AdvertisingCalls& calls() {
    static AdvertisingCalls record;
    return record;
}
}  // namespace

void analyticsStartSession(engine::GEDictionary*) {
    ++calls().analyticsSessionsStarted;
}

void startInterstitialSession() {
    ++calls().interstitialSessionsStarted;
}

void cacheInterstitial(const std::string& location) {
    calls().cachedLocations.push_back(location);
    engine::GELogDebug("no interstitial service: nothing cached for %s", location.c_str());
}

const AdvertisingCalls& advertisingCalls() {
    return calls();
}

void clearAdvertisingCalls() {
    calls() = AdvertisingCalls();
}
