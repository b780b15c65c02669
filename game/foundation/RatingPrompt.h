#pragma once

#include <string>
#include <vector>

// Stand-in for the platform's rating-prompt component. There is no store to
// rate the game in on this platform, so the prompt is never shown: the
// component keeps its settings, the order in which they came, and counts the
// significant events it was told of.
class RatingPrompt {
public:
    static RatingPrompt* sharedPrompt();

    void setAppId(const std::string& appId);
    void setDebug(bool debug);
    void setSignificantEventsUntilPrompt(int count);
    void setUsesUntilPrompt(int count);
    void setDaysUntilPrompt(double days);
    // The game's policy says now would be a good moment to ask.
    void userDidSignificantEvent();

    const std::string& appId() const { return m_appId; }
    bool debug() const { return m_debug; }
    int significantEventsUntilPrompt() const { return m_significantEventsUntilPrompt; }
    int usesUntilPrompt() const { return m_usesUntilPrompt; }
    double daysUntilPrompt() const { return m_daysUntilPrompt; }
    int significantEvents() const { return m_significantEvents; }
    // The names of the settings in the order they were set.
    const std::vector<std::string>& settingOrder() const { return m_settingOrder; }
    // Back to a component that was never configured.
    void clear();

private:
    RatingPrompt() = default;

    std::string m_appId;
    bool m_debug = false;
    int m_significantEventsUntilPrompt = 0;
    int m_usesUntilPrompt = 0;
    double m_daysUntilPrompt = 0.0;
    int m_significantEvents = 0;
    std::vector<std::string> m_settingOrder;
};
