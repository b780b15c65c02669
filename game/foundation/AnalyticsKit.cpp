/*
 * Records into the shared kit's members what the analytics service would have sent. Events keep
 * their call order in m_events, and each one is also written to the log.
 */
#include "game/foundation/AnalyticsKit.h"

#include "engine/platform/GELog.h"
#include "engine/platform/GELogDebug.h"

AnalyticsKit* AnalyticsKit::sharedKit() {
    static auto* kit = new AnalyticsKit();
    return kit;
}

void AnalyticsKit::startSession(const std::string& applicationKey) {
    m_applicationKey = applicationKey;
    ++m_sessionsStarted;
    engine::GELogDebug("analytics: session started");
}

void AnalyticsKit::logEvent(const std::string& name) {
    m_events.push_back(Event{name, {}, false});
    engine::GELog("analytics: event %s", name.c_str());
}

void AnalyticsKit::logEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    m_events.push_back(Event{name, parameters, false});
    engine::GELog("analytics: event %s with %zu parameters", name.c_str(), parameters.size());
}

void AnalyticsKit::logPageView() {
    // A page view is stored as an event with an empty name and pageView set.
    m_events.push_back(Event{std::string(), {}, true});
    engine::GELog("analytics: page view");
}

// Assigns a default-built kit over this one. The key and the session count are emptied, the pause
// switch returns to true and the events are cleared, while the shared pointer keeps pointing at
// the same object.
void AnalyticsKit::reset() {
    *this = AnalyticsKit();
}
