#pragma once

#include <string>
#include <vector>

namespace VRKLibrary {

// Stand-in for the game's application-state manager until the game's own
// class takes its place: it keeps the life-cycle calls it was given, in order,
// so the platform delegate's forwarding can be followed.
class TWLAppStateManager {
public:
    // Created on first use; lives until the process ends.
    static TWLAppStateManager* getInstance();

    void onWillResignActive();
    void onDidBecomeActive();
    void onDidEnterBackground();
    void onWillEnterForeground();

    const std::vector<std::string>& receivedEvents() const { return m_events; }
    void clearReceivedEvents() { m_events.clear(); }

private:
    TWLAppStateManager() = default;

    std::vector<std::string> m_events;
};

}  // namespace VRKLibrary
