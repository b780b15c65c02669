/*
 * Opens a run. Entry makes the platform manager lay plain floor, locks input, starts the main
 * music and arms a 0.5 s timer; when it runs out the step requests normal play. Exit lifts the
 * floor-only mode and unlocks input, whatever state follows.
 */
#include "game/run/GameEventTargetStateGameStart.h"

#include "game/course/TWLPlatformManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/run/GameEventTarget.h"
#include "game/run/GameEventTargetStateGame.h"
#include "game/run/TWLMainGamePlayDataManager.h"

namespace VRKLibrary {

namespace {

constexpr const char* kGameStartMusic = "SoundBgm_MainGameBgm";

GameEventTarget* gameStartRun(VRKStateMain* owner) {
    return dynamic_cast<GameEventTarget*>(owner);
}

}  // namespace

GameEventTargetStateGameStart* GameEventTargetStateGameStart::sharedInstance() {
    static GameEventTargetStateGameStart instance;
    return &instance;
}

GameEventTargetStateGameStart::GameEventTargetStateGameStart() : VRKState(kStateId) {}

void GameEventTargetStateGameStart::enter(VRKStateMain* owner) {
    // A non-run owner or a missing manager skips only the floor flag; the timer, input lock and
    // music still apply.
    if (GameEventTarget* run = gameStartRun(owner); run && run->getPlatformManager()) {
        run->getPlatformManager()->floorsOnly = true;
    }
    remaining = kStartTime;
    TWLMainGamePlayDataManager::getInstance()->setInputLocked(true);
    TWLSimpleSoundManager::getInstance()->playBackgroundMusic(kGameStartMusic);
}

void GameEventTargetStateGameStart::exit(VRKStateMain* owner) {
    if (GameEventTarget* run = gameStartRun(owner); run && run->getPlatformManager()) {
        run->getPlatformManager()->floorsOnly = false;
    }
    TWLMainGamePlayDataManager::getInstance()->setInputLocked(false);
}

void GameEventTargetStateGameStart::execute(VRKStateMain* owner, float dt) {
    remaining -= dt;
    if (remaining <= 0.0f) {
        // Parked far above zero, so steps that run before the queued change takes effect stay
        // positive and do not request it a second time.
        remaining = kFired;
        if (GameEventTarget* run = gameStartRun(owner)) {
            run->requestRunState(GameEventTargetStateGame::sharedInstance());
        }
    }
}

}  // namespace VRKLibrary
