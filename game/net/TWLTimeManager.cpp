#include "game/net/TWLTimeManager.h"

#include <cmath>
#include <ctime>

#include "engine/platform/GEUserDefault.h"

using engine::GEUserDefault;

TWLTimeManager* TWLTimeManager::getInstance() {
    static TWLTimeManager* instance = new TWLTimeManager();
    return instance;
}

TWLTimeManager::TWLTimeManager() : m_currentTime(deviceTime()) {}

void TWLTimeManager::setDeviceClock(DeviceClock clock) {
    m_deviceClock = std::move(clock);
}

double TWLTimeManager::deviceTime() const {
    if (m_deviceClock) {
        return m_deviceClock();
    }
    return static_cast<double>(std::time(nullptr));
}

void TWLTimeManager::onEnterBackground() {
    if (m_synced) {
        GEUserDefault* store = GEUserDefault::sharedUserDefault();
        store->setDoubleForKey(kDiffKey, std::trunc(m_currentTime - deviceTime()));
        store->flush();
    }
    m_backgroundTime = m_currentTime;
}

void TWLTimeManager::onEnterForeground() {
    const double now = deviceTime();
    if (m_synced) {
        m_currentTime = now + GEUserDefault::sharedUserDefault()->getDoubleForKey(kDiffKey, 0.0);
        m_synced = false;
    } else {
        m_currentTime = now;
    }
    ++m_serverTimeRequests;
}

void TWLTimeManager::applyServerTime(double serverSeconds) {
    m_currentTime = serverSeconds;
    m_synced = true;
}
