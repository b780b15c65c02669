#pragma once

#include <functional>

// Stand-in for the game's clock until the game's own class takes its place.
// It keeps the clock's part in the background and foreground transitions:
// the server-minus-device difference is saved under "DiffSTLT" in the
// user-defaults store while the clock follows the server, and taken back on
// the return. There is no server here: a server-time request is only counted.
class TWLTimeManager {
public:
    static constexpr const char* kDiffKey = "DiffSTLT";

    // Created on first use; lives until the process ends.
    static TWLTimeManager* getInstance();

    // Saves the server-minus-device difference (whole seconds) when synced, and
    // remembers the current time as the background time.
    void onEnterBackground();
    // Restores the clock from the saved difference (the device time when not
    // synced), drops the synced state and asks for the server time again.
    void onEnterForeground();

    // A server time arrived (seconds since 1970): the clock follows it.
    void applyServerTime(double serverSeconds);

    double getCurrentTime() const { return m_currentTime; }
    double getBackgroundTime() const { return m_backgroundTime; }
    bool isSynced() const { return m_synced; }
    int serverTimeRequests() const { return m_serverTimeRequests; }

    // Where the device time comes from (whole seconds); tests put their own.
    using DeviceClock = std::function<double()>;
    void setDeviceClock(DeviceClock clock);

    TWLTimeManager();

private:
    double deviceTime() const;

    DeviceClock m_deviceClock;
    double m_currentTime;
    double m_backgroundTime = 0.0;
    bool m_synced = false;
    int m_serverTimeRequests = 0;
};
