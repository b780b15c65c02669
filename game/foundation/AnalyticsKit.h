#pragma once

#include <map>
#include <string>
#include <vector>

// Stands in for the analytics service, which does not exist here: sessions
// and events become log lines and are recorded. The application key is never
// logged. Main thread only.
class AnalyticsKit {
public:
    struct Event {
        std::string name;
        std::map<std::string, std::string> parameters;
        bool pageView = false;
    };

    static AnalyticsKit* sharedKit();

    void startSession(const std::string& applicationKey);
    void setSessionReportsOnPauseEnabled(bool enabled) { m_reportsOnPause = enabled; }
    void logEvent(const std::string& name);
    void logEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
    void logPageView();

    int sessionsStarted() const { return m_sessionsStarted; }
    bool hasApplicationKey() const { return !m_applicationKey.empty(); }
    bool sessionReportsOnPause() const { return m_reportsOnPause; }
    const std::vector<Event>& events() const { return m_events; }
    // Forgets everything (tests).
    void reset();

private:
    AnalyticsKit() = default;

    std::string m_applicationKey;
    int m_sessionsStarted = 0;
    bool m_reportsOnPause = true;
    std::vector<Event> m_events;
};
