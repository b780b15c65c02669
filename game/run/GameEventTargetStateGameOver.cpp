/*
 * Fades the run out after it is over. Entry locks input, notes the music volume and plays the end
 * sound. Steps fade the music over 2 s, hold at zero while the tutorial touch screen shows, then
 * stop all sound once and call endRun. Exit stops sound again and resets the volume to full for
 * later music.
 */
#include "game/run/GameEventTargetStateGameOver.h"

#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/run/GameEventTarget.h"
#include "game/run/TWLMainGamePlayDataManager.h"

namespace VRKLibrary {

namespace {

GameEventTarget* gameOverRun(VRKStateMain* owner) {
    return dynamic_cast<GameEventTarget*>(owner);
}

}  // namespace

GameEventTargetStateGameOver* GameEventTargetStateGameOver::sharedInstance() {
    static GameEventTargetStateGameOver instance;
    return &instance;
}

GameEventTargetStateGameOver::GameEventTargetStateGameOver() : VRKState(kStateId) {}

void GameEventTargetStateGameOver::enter(VRKStateMain*) {
    TWLMainGamePlayDataManager::getInstance()->setInputLocked(true);
    total = kFadeTime;
    remaining = kFadeTime;
    volumeAtEntry = TWLSimpleSoundManager::getInstance()->getBackgroundMusicVolume();
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_GameEnd");
}

void GameEventTargetStateGameOver::exit(VRKStateMain*) {
    auto* sounds = TWLSimpleSoundManager::getInstance();
    sounds->stopBackgroundMusic();
    sounds->stopAllEffects();
    sounds->setBackgroundMusicVolume(1.0f);
}

void GameEventTargetStateGameOver::execute(VRKStateMain* owner, float dt) {
    if (remaining >= kFired) {
        return;
    }
    remaining -= dt;
    auto* sounds = TWLSimpleSoundManager::getInstance();
    if (remaining > 0.0f) {
        sounds->setBackgroundMusicVolume(remaining * volumeAtEntry / total);
        return;
    }
    // remaining is held at 0 rather than parked, so each later step checks the tutorial screen
    // again until it closes.
    if (isWaitingForTutorial()) {
        remaining = 0.0f;
        return;
    }
    // Parking at kFired makes the check at the top return, so endRun is called once per entry.
    remaining = kFired;
    sounds->stopBackgroundMusic();
    sounds->stopAllEffects();
    if (GameEventTarget* run = gameOverRun(owner)) {
        run->endRun();
    }
}

bool GameEventTargetStateGameOver::isWaitingForTutorial() {
    return TWLEventTargetManager::getInstance()->isShown(ScreenId::kTutorialTouch);
}

}  // namespace VRKLibrary
