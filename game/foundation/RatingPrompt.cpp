/*
 * Stores each setting and appends its name to the setting order; significant events are counted
 * and logged.
 */
#include "game/foundation/RatingPrompt.h"

#include "engine/platform/GELog.h"

RatingPrompt* RatingPrompt::sharedPrompt() {
    // A function-local static: created on the first call and never deleted.
    static RatingPrompt* s_pPrompt = new RatingPrompt();
    return s_pPrompt;
}

void RatingPrompt::setAppId(const std::string& appId) {
    m_appId = appId;
    // Appended on every call, so setting the same value twice lists its name twice.
    m_settingOrder.push_back("appId");
}

void RatingPrompt::setDebug(bool debug) {
    m_debug = debug;
    m_settingOrder.push_back("debug");
}

void RatingPrompt::setSignificantEventsUntilPrompt(int count) {
    m_significantEventsUntilPrompt = count;
    m_settingOrder.push_back("significantEventsUntilPrompt");
}

void RatingPrompt::setUsesUntilPrompt(int count) {
    m_usesUntilPrompt = count;
    m_settingOrder.push_back("usesUntilPrompt");
}

void RatingPrompt::setDaysUntilPrompt(double days) {
    m_daysUntilPrompt = days;
    m_settingOrder.push_back("daysUntilPrompt");
}

void RatingPrompt::userDidSignificantEvent() {
    ++m_significantEvents;
    // The count still rises on each call, and each call logs this line.
    engine::GELog("rating prompt: no store to rate the game in on this platform; not shown");
}

// Every field goes back to its default, the event count and the setting order included; the shared
// pointer stays the same.
void RatingPrompt::clear() {
    *this = RatingPrompt();
}
