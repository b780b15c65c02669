#include "game/run/GameEventTargetStateFeverChange.h"

#include "game/course/TWLBackgroundManager.h"
#include "game/course/TWLPlatformManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/run/GameEventTarget.h"
#include "game/run/TWLMainGamePlayDataManager.h"

namespace VRKLibrary {

namespace {

constexpr const char* kFeverMusic = "SoundBgm_FeverModeBgm";

GameEventTarget* feverChangeRun(VRKStateMain* owner) {
    return dynamic_cast<GameEventTarget*>(owner);
}

void setCourseMoving(GameEventTarget* run, bool moving) {
    if (run->getBackgroundManager() != nullptr) {
        run->getBackgroundManager()->frameUpdateEnabled = moving;
    }
    if (run->getPlatformManager() != nullptr) {
        run->getPlatformManager()->frameUpdateEnabled = moving;
    }
}

}  // namespace

GameEventTargetStateFeverChange* GameEventTargetStateFeverChange::sharedInstance() {
    static GameEventTargetStateFeverChange instance;
    return &instance;
}

GameEventTargetStateFeverChange::GameEventTargetStateFeverChange() : VRKState(kStateId) {}

void GameEventTargetStateFeverChange::enter(VRKStateMain* owner) {
    if (GameEventTarget* run = feverChangeRun(owner)) {
        setCourseMoving(run, false);
    }
    TWLMainGamePlayDataManager::getInstance()->setInputLocked(true);
    auto* sounds = TWLSimpleSoundManager::getInstance();
    sounds->playBackgroundMusic(kFeverMusic);
    sounds->playEffect("SoundEff_FeverMode_Start");
}

void GameEventTargetStateFeverChange::exit(VRKStateMain* owner) {
    TWLMainGamePlayDataManager::getInstance()->setInputLocked(false);
    // The change may end before its still time has passed in this state (a
    // tip that paused the run let the banner's timeline run on): the course
    // must move again all the same, or the fever is laid on a stopped course.
    if (GameEventTarget* run = feverChangeRun(owner)) {
        setCourseMoving(run, true);
    }
}

void GameEventTargetStateFeverChange::execute(VRKStateMain* owner, float) {
    if (owner->getSecondsInState() > kStillTime) {
        if (GameEventTarget* run = feverChangeRun(owner)) {
            setCourseMoving(run, true);
        }
    }
}

}  // namespace VRKLibrary
