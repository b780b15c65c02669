/*
 * Runs the game clock in seconds since 1970 from the device's clock or the game server's. A
 * server-time request lists the clock among its listeners. An answer whose "timeMillis" and
 * "nextResetTime" both parse sets the time and the next weekly reset, marks the clock synced and
 * arms one weekly advance. Going to the background keeps the server-minus-device offset, and
 * coming back adds it to the device time.
 */
#include "game/net/TWLTimeManager.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "engine/core/GEDictionary.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEScheduler.h"
#include "engine/core/GEString.h"
#include "engine/platform/GELog.h"
#include "engine/platform/GEUserDefault.h"
#include "game/net/TWLHttpRequest.h"
#include "game/net/TWLHttpRequestManager.h"

using engine::GEUserDefault;

namespace {

// A member of a server answer as whole milliseconds; 0 when it is missing or
// not believable.
std::int64_t plausibleMillis(engine::GEDictionary* data, const char* name) {
    // A missing member, or one that is not a string, reads as 0.
    const auto* text = dynamic_cast<engine::GEString*>(data->objectForKey(name));
    if (text == nullptr) {
        return 0;
    }
    const char* start = text->getCString();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(start, &end, 10);
    // For example "1700000000000ms" stops at "m" and gives 0, as do an overflow, zero or less, and
    // times after the year 9999.
    if (end == start || *end != '\0' || errno == ERANGE || value <= 0 ||
        value > TWLTimeManager::kLatestPlausibleMillis) {
        return 0;
    }
    return value;
}

}  // namespace

TWLTimeManager::TWLTimeManager() {
    m_currentTime = deviceTime();
    m_backgroundTime = m_currentTime;
    // Without a stored value, -1 means no reset has been seen yet; setNextResetTime then takes the
    // first server reset as the previous one.
    m_prevResetTime = GEUserDefault::sharedUserDefault()->getDoubleForKey(kPrevResetTimeKey, -1.0);
    m_nextResetTime = m_prevResetTime;
}

void TWLTimeManager::purgeInstance() {
    TWLTimeManager* clock = existingInstance();
    if (clock == nullptr) {
        return;
    }
    engine::GEDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(clock);
    clock->release();
}

void TWLTimeManager::requestServerTime(std::unique_ptr<VRKLibrary::VRKHttpListenerList> listeners) {
    auto request = std::make_unique<VRKLibrary::TWLHttpRequest>();
    request->setRequest(kServerTimePath, engine::GEDictionary::create());
    if (!listeners) {
        listeners = std::make_unique<VRKLibrary::VRKHttpListenerList>();
    }
    // A list is made when none comes, so the clock always hears its answer.
    listeners->push_back(this);
    VRKLibrary::TWLHttpRequestManager::getInstance()->send(std::move(request), std::move(listeners));
}

bool TWLTimeManager::onHttpResponse(VRKLibrary::VRKHttpRequest* request) {
    if (request->getRequestName() == kServerTimePath &&
        applyServerTime(dynamic_cast<engine::GEDictionary*>(request->getResponseData()))) {
        m_resetArmed = true;
    }
    return true;
}

bool TWLTimeManager::applyServerTime(engine::GEDictionary* data) {
    const std::int64_t now = data != nullptr ? plausibleMillis(data, "timeMillis") : 0;
    const std::int64_t nextReset = data != nullptr ? plausibleMillis(data, "nextResetTime") : 0;
    if (now == 0 || nextReset == 0) {
        engine::GELog("the server time answer lacks a usable timeMillis or nextResetTime; the clock keeps its time");
        return false;
    }
    // Example: "1700000000123" and "1700438400000" give the time 1700000000.123 and a next reset
    // of 1700438401.0.
    m_currentTime = millisToSeconds(now);
    setNextResetTime(millisToSeconds(nextReset));
    m_synced = true;
    return true;
}

void TWLTimeManager::setNextResetTime(double seconds) {
    m_nextResetTime = seconds + 1.0;
    GEUserDefault* store = GEUserDefault::sharedUserDefault();
    // The constructor reads this key into both resets after a restart.
    store->setDoubleForKey(kPrevResetTimeKey, m_nextResetTime);
    if (m_prevResetTime == -1.0) {
        m_prevResetTime = m_nextResetTime;
    }
    store->flush();
}

void TWLTimeManager::onEnterBackground() {
    if (m_synced) {
        GEUserDefault* store = GEUserDefault::sharedUserDefault();
        // The device clock has whole seconds, the server's has milliseconds: the
        // difference keeps its fraction so the clock comes back where it was.
        store->setDoubleForKey(kDiffKey, m_currentTime - deviceTime());
        store->flush();
    }
    m_backgroundTime = m_currentTime;
}

void TWLTimeManager::onEnterForeground() {
    const double now = deviceTime();
    if (m_synced) {
        // Example: a stored offset of 10.5 and a device time of 1100 give 1110.5; once unsynced,
        // the offset is not saved again until a server answer applies.
        m_currentTime = now + GEUserDefault::sharedUserDefault()->getDoubleForKey(kDiffKey, 0.0);
        m_synced = false;
    } else {
        m_currentTime = now;
    }
    if (playerIsOnline()) {
        requestServerTime();
    }
}

void TWLTimeManager::acknowledgeWeeklyReset() {
    m_prevResetTime = m_nextResetTime;
}

void TWLTimeManager::advanceWeeklyReset() {
    // Only an applied server answer arms this, so a countdown that ends twice moves the reset one
    // week.
    if (!m_resetArmed) {
        return;
    }
    m_resetArmed = false;
    m_nextResetTime += kWeekSeconds;
    if (playerIsOnline()) {
        requestServerTime();
    }
}

double TWLTimeManager::weekEndOf(double seconds) {
    // The Unix epoch fell on a Thursday: Mondays at 00:00 UTC are four days past a whole week.
    constexpr double kMondayOffset = 4.0 * 86400.0;
    // Example: 0, a Thursday, gives floor(-4/7) = -1 and the end 345600, Monday 5 January 1970; a
    // time exactly on a Monday midnight begins its week.
    const double weeks = std::floor((seconds - kMondayOffset) / kWeekSeconds);
    return (weeks + 1.0) * kWeekSeconds + kMondayOffset;
}

double TWLTimeManager::deviceTime() const {
    if (m_deviceClock) {
        return m_deviceClock();
    }
    return static_cast<double>(std::time(nullptr));
}

bool TWLTimeManager::playerIsOnline() const {
    const auto& me = VRKLibrary::TWLHttpRequestManager::getInstance()->getPlayer();
    // No player counts as offline.
    return me && !me->offline;
}

double millisToSeconds(std::int64_t millis) {
    return static_cast<double>(millis) / 1000.0;
}

std::int64_t secondsToMillis(double seconds) {
    // Below the 64-bit range once multiplied, and exact as a double.
    constexpr double kLimit = 9.2e15;
    if (std::isnan(seconds)) {
        return 0;
    }
    // Infinities meet the clamp, and truncation takes 1.9 to 1000 and -1.9 to -1000.
    const double whole = std::trunc(std::fmax(-kLimit, std::fmin(kLimit, seconds)));
    return static_cast<std::int64_t>(whole) * 1000;
}
