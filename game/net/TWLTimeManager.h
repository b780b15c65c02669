#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "game/foundation/VRKSingleton.h"
#include "game/net/VRKHttpResponseInterface.h"
#include "game/net/VRKTimeManager.h"

namespace engine {
class GEDictionary;
}

// The game's clock in seconds since 1970: it runs with the frames, follows
// the game server's time ("check/serverTime.vq"), keeps the next and the last
// shown weekly reset of the tournament, and carries the server-minus-device
// offset across a stay in the background. Main thread only.
class TWLTimeManager : public VRKLibrary::VRKTimeManager,
                       public VRKLibrary::VRKHttpResponseInterface,
                       public VRKLibrary::VRKSingleton<TWLTimeManager> {
public:
    static constexpr char kServerTimePath[] = "check/serverTime.vq";
    static constexpr char kPrevResetTimeKey[] = "PrevResetTime";
    static constexpr char kDiffKey[] = "DiffSTLT";
    static constexpr double kWeekSeconds = 604800.0;
    // Server times up to the end of the year 9999 are believed.
    static constexpr std::int64_t kLatestPlausibleMillis = 253402300799999;

    // Sends the server-time request; the clock is told first (it stands last
    // in the list), so the other listeners already find the new time.
    void requestServerTime(std::unique_ptr<VRKLibrary::VRKHttpListenerList> listeners = nullptr);
    // Applies a server-time answer and arms the weekly reset once; true for
    // every request.
    bool onHttpResponse(VRKLibrary::VRKHttpRequest* request) override;
    // "timeMillis" and "nextResetTime" in milliseconds since 1970. Applied only
    // when both are present and plausible (whole positive numbers up to the
    // year 9999); otherwise the clock keeps running as it was and false comes back.
    bool applyServerTime(engine::GEDictionary* data);
    // One second after the server's reset; stored under "PrevResetTime".
    void setNextResetTime(double seconds);

    // While synced, stores the server-minus-device offset (whole seconds)
    // under "DiffSTLT"; remembers the current time as the background time.
    void onEnterBackground();
    // Takes the device time (plus the stored offset when synced), drops the
    // synced state and, for a player who is online, asks the server again.
    void onEnterForeground();
    // The lobby has shown the weekly results.
    void acknowledgeWeeklyReset();
    // The ranking's countdown ran out: the next reset moves a week on, once
    // per server answer, and the server is asked again.
    void advanceWeeklyReset();

    bool isSynced() const { return m_synced; }
    double getBackgroundTime() const { return m_backgroundTime; }
    double getNextResetTime() const { return m_nextResetTime; }
    double getPrevResetTime() const { return m_prevResetTime; }

    // Where the device time comes from (whole seconds); tests put their own.
    using DeviceClock = std::function<double()>;
    void setDeviceClock(DeviceClock clock) { m_deviceClock = std::move(clock); }
    // The device's own time in whole seconds since 1970.
    double getDeviceTime() const { return deviceTime(); }

    // Ends the instance; for tests, which run each case against a fresh scheduler.
    static void purgeInstance();

    // The end of the tournament week that holds the time (seconds since 1970):
    // weeks start on Monday 00:00 UTC. Offline no server names the reset, so
    // the ranking's countdown and the offline record's week both end there.
    static double weekEndOf(double seconds);

private:
    friend class VRKLibrary::VRKSingleton<TWLTimeManager>;
    TWLTimeManager();
    ~TWLTimeManager() override = default;

    double deviceTime() const;
    bool playerIsOnline() const;

    DeviceClock m_deviceClock;
    bool m_synced = false;
    double m_backgroundTime = 0.0;
    double m_nextResetTime = 0.0;
    double m_prevResetTime = -1.0;
    bool m_resetArmed = false;
};

// Milliseconds from the server to seconds: divided by 1000.
double millisToSeconds(std::int64_t millis);
// Seconds truncated toward zero to whole seconds, then times 1000; clamped to
// the 64-bit range.
std::int64_t secondsToMillis(double seconds);
