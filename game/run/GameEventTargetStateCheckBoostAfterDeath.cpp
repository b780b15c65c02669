/*
 * Runs the window after the runner goes down. Entering arms a 3 s countdown in the shared
 * instance. Each step either revives and returns to normal play, or moves to the game-over fade
 * when time runs out. Either way the timer is then parked at kFired, so later steps do nothing
 * until the next entry.
 */
#include "game/run/GameEventTargetStateCheckBoostAfterDeath.h"

#include "game/run/GameEventTarget.h"
#include "game/run/GameEventTargetStateGame.h"
#include "game/run/GameEventTargetStateGameOver.h"
#include "game/run/TWLMainGamePlayDataManager.h"

namespace VRKLibrary {

namespace {

GameEventTarget* runOf(VRKStateMain* owner) {
    return dynamic_cast<GameEventTarget*>(owner);
}

}  // namespace

GameEventTargetStateCheckBoostAfterDeath* GameEventTargetStateCheckBoostAfterDeath::sharedInstance() {
    static GameEventTargetStateCheckBoostAfterDeath instance;
    return &instance;
}

GameEventTargetStateCheckBoostAfterDeath::GameEventTargetStateCheckBoostAfterDeath() : VRKState(kStateId) {}

void GameEventTargetStateCheckBoostAfterDeath::enter(VRKStateMain*) {
    total = kWindowTime;
    remaining = kWindowTime;
}

void GameEventTargetStateCheckBoostAfterDeath::exit(VRKStateMain*) {}

void GameEventTargetStateCheckBoostAfterDeath::execute(VRKStateMain* owner, float dt) {
    if (remaining >= kFired) {
        return;
    }
    remaining -= dt;
    GameEventTarget* run = runOf(owner);
    if (run == nullptr) {
        return;
    }
    // total - remaining is the time spent in the window, e.g. 3.0 - 1.9 = 1.1 s, past the 1 s
    // delay. Once the delay has passed and a revive is allowed, this branch returns every step, so
    // the timeout below is only reached while canReviveAfterDeath() is false.
    if (total - remaining >= kReviveDelay && TWLMainGamePlayDataManager::getInstance()->canReviveAfterDeath()) {
        if (run->revive()) {
            remaining = kFired;
            run->requestRunState(GameEventTargetStateGame::sharedInstance());
        }
        return;
    }
    if (remaining <= 0.0f) {
        remaining = kFired;
        run->requestRunState(GameEventTargetStateGameOver::sharedInstance());
    }
}

}  // namespace VRKLibrary
