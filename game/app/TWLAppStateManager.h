#pragma once

#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// The game's answer to the four life-cycle events the platform's
// application delegate passes on: a run in progress is paused when the
// application becomes active again, the icon shows the mailbox count in the
// background, and a game away too long (600 s, 10800 s during a run) starts
// again at the loading screen. Stateless; main thread only.
class TWLAppStateManager : public VRKSingleton<TWLAppStateManager> {
public:
    static constexpr double kAwayLimitSeconds = 600.0;
    static constexpr double kAwayLimitInRunSeconds = 10800.0;

    void onWillResignActive();
    void onDidBecomeActive();
    void onDidEnterBackground();
    // Reads the clock, which the delegate has brought back to the device's
    // time just before.
    void onWillEnterForeground();

private:
    friend class VRKSingleton<TWLAppStateManager>;
    TWLAppStateManager() = default;
    ~TWLAppStateManager() override = default;
};

}  // namespace VRKLibrary
