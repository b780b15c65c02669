/*
 * Thin wrappers that send game events to AnalyticsKit's shared kit and turn engine dictionaries
 * into string maps on the way.
 */
#include "game/foundation/VRKAnalytics.h"

#include <map>
#include <optional>
#include "engine/platform/GELog.h"
#include "engine/platform/GELogDebug.h"
#include "game/foundation/AnalyticsKit.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/VRKNSHelperUtil.h"

namespace {

// Our own key; a deployment with an analytics service sets its own.
constexpr char kDefaultAnalyticsKey[] = "K7Q2M9XW4RT8ZP3N6JD5";

}  // namespace

void analyticsStartSession() {
    AnalyticsKit* kit = AnalyticsKit::sharedKit();
    kit->startSession(GameSettings::getInstance()->value("analytics_key", kDefaultAnalyticsKey));
    kit->setSessionReportsOnPauseEnabled(false);
}

void analyticsLogEvent(std::string name) {
    AnalyticsKit::sharedKit()->logEvent(name);
}

void analyticsLogEventWithParameters(std::string name, engine::GEDictionary* parameters) {
    const std::optional<std::map<std::string, std::string>> converted =
        VRKNSHelperUtil::nsDictionaryFromGEDictionary(parameters);
    // When the dictionary cannot be converted, the event is still logged, only without parameters,
    // so bad parameters never cost the event itself.
    if (converted) {
        AnalyticsKit::sharedKit()->logEvent(name, *converted);
    } else {
        AnalyticsKit::sharedKit()->logEvent(name);
    }
}

void analyticsLogPageView() {
    AnalyticsKit::sharedKit()->logPageView();
}
