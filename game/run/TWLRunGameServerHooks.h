#pragma once

#include "game/net/TWLGameServerHooks.h"

namespace VRKLibrary {

// The network layer's hooks as far as the run answers them: the offline
// server reads the run's final score from the play data, and the application
// state and the connection-fail popup reach the run screen. The subsystems
// above the run derive their hooks from this one.
class TWLRunGameServerHooks : public TWLGameServerHooks {
public:
    int getFinalScore() override;
    bool isRunInProgress() override;
    bool isRunPaused() override;
    void pauseRun() override;
    void stopRun() override;
};

}  // namespace VRKLibrary
