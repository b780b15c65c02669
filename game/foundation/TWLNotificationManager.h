#pragma once

#include <string>

// Stand-in for the game's notification manager until the game's own class
// takes its place: it keeps the push token and counts the requests to
// schedule the local notifications. Nothing is shown on this platform.
class TWLNotificationManager {
public:
    // Created on first use with an empty push token; lives until the process ends.
    static TWLNotificationManager* getInstance();

    // Schedules the local notifications when they are enabled; called on
    // entering the background.
    void scheduleLocalNotifications();
    void setPushToken(const std::string& token) { m_pushToken = token; }
    std::string getPushToken() const { return m_pushToken; }

    void setNotificationsEnabled(bool enabled) { m_enabled = enabled; }
    bool areNotificationsEnabled() const { return m_enabled; }

    // How often scheduling was asked for, and how often it took place.
    int scheduleRequests() const { return m_scheduleRequests; }
    int scheduledBatches() const { return m_scheduledBatches; }

private:
    TWLNotificationManager() = default;

    std::string m_pushToken;
    bool m_enabled = false;
    int m_scheduleRequests = 0;
    int m_scheduledBatches = 0;
};
