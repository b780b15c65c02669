#pragma once

#include "game/account/TWLAccountServerHooks.h"

namespace VRKLibrary {

// The account's hooks with the run's answers: the offline server reads the
// run's final score from the play data, and the application state and the
// connection-fail popup reach the run screen. The shop derives its hooks
// from this one.
class TWLRunGameServerHooks : public TWLAccountServerHooks {
public:
    int getFinalScore() override;
    bool isRunInProgress() override;
    bool isRunPaused() override;
    void pauseRun() override;
    void stopRun() override;
};

}  // namespace VRKLibrary
