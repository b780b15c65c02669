/*
 * Plays out the end of fever. Entry locks input, hides the course node and notes the music volume.
 * Each step fades that volume over 2 s and stops the music once the time is spent. Exit unlocks
 * input, restarts the main music at full volume and shows the course; no step here requests
 * another state.
 */
#include "game/run/GameEventTargetStateFeverEnd.h"

#include "engine/core/GENode.h"
#include "game/course/TWLPlatformManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/run/GameEventTarget.h"
#include "game/run/TWLMainGamePlayDataManager.h"

namespace VRKLibrary {

namespace {

constexpr const char* kMainMusic = "SoundBgm_MainGameBgm";

GameEventTarget* feverEndRun(VRKStateMain* owner) {
    return dynamic_cast<GameEventTarget*>(owner);
}

// Returns early without a run or platform manager, so enter and exit work on any owner.
void setCourseShown(GameEventTarget* run, bool shown) {
    if (run == nullptr || run->getPlatformManager() == nullptr) {
        return;
    }
    if (engine::GENode* node = run->getPlatformManager()->getNode()) {
        node->setVisible(shown);
    }
}

}  // namespace

GameEventTargetStateFeverEnd* GameEventTargetStateFeverEnd::sharedInstance() {
    static GameEventTargetStateFeverEnd instance;
    return &instance;
}

GameEventTargetStateFeverEnd::GameEventTargetStateFeverEnd() : VRKState(kStateId) {}

void GameEventTargetStateFeverEnd::enter(VRKStateMain* owner) {
    TWLMainGamePlayDataManager::getInstance()->setInputLocked(true);
    total = kFadeTime;
    remaining = kFadeTime;
    volumeAtEntry = TWLSimpleSoundManager::getInstance()->getBackgroundMusicVolume();
    setCourseShown(feverEndRun(owner), false);
}

void GameEventTargetStateFeverEnd::exit(VRKStateMain* owner) {
    TWLMainGamePlayDataManager::getInstance()->setInputLocked(false);
    auto* sounds = TWLSimpleSoundManager::getInstance();
    sounds->playBackgroundMusic(kMainMusic);
    sounds->setBackgroundMusicVolume(1.0f);
    setCourseShown(feverEndRun(owner), true);
}

void GameEventTargetStateFeverEnd::execute(VRKStateMain*, float dt) {
    remaining -= dt;
    auto* sounds = TWLSimpleSoundManager::getInstance();
    if (remaining > 0.0f) {
        // Linear fade from the entry volume, e.g. entry 0.8, total 2.0, remaining 0.5 gives 0.2.
        // remaining is never parked, so later steps keep calling stopBackgroundMusic.
        sounds->setBackgroundMusicVolume(remaining * volumeAtEntry / total);
    } else {
        sounds->stopBackgroundMusic();
    }
}

}  // namespace VRKLibrary
