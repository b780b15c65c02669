/*
 * Answers the game server's questions about the run from the play data and the shared run target.
 * With no shared run, both queries give false and both commands do nothing.
 */
#include "game/run/TWLRunGameServerHooks.h"

#include "game/run/GameEventTarget.h"
#include "game/run/TWLMainGamePlayDataManager.h"

namespace VRKLibrary {

// The final score as it stands in the play data, whether or not a run has finished.
int TWLRunGameServerHooks::getFinalScore() {
    return TWLMainGamePlayDataManager::getInstance()->getFinalScore();
}

bool TWLRunGameServerHooks::isRunInProgress() {
    GameEventTarget* run = GameEventTarget::shared();
    return run != nullptr && run->isRunning();
}

bool TWLRunGameServerHooks::isRunPaused() {
    GameEventTarget* run = GameEventTarget::shared();
    return run != nullptr && run->isPaused();
}

void TWLRunGameServerHooks::pauseRun() {
    if (GameEventTarget* run = GameEventTarget::shared()) {
        run->pause();
    }
}

void TWLRunGameServerHooks::stopRun() {
    if (GameEventTarget* run = GameEventTarget::shared()) {
        run->stopRun();
    }
}

}  // namespace VRKLibrary
