/*
 * Last state of the result page's machine, kept as one shared instance. On entry it sets the
 * page's score, coin and experience counters straight to the play manager's final values, passing
 * false where the start state passes true; its execute and exit do nothing.
 */
#include "game/run/ResultEventTargetStateEnd.h"

#include "game/run/ResultEventTarget.h"
#include "game/run/TWLMainGamePlayDataManager.h"

namespace VRKLibrary {

ResultEventTargetStateEnd* ResultEventTargetStateEnd::sharedInstance() {
    static ResultEventTargetStateEnd instance;
    return &instance;
}

ResultEventTargetStateEnd::ResultEventTargetStateEnd() : VRKState(kStateId) {}

void ResultEventTargetStateEnd::enter(VRKStateMain* owner) {
    auto* page = dynamic_cast<ResultEventTarget*>(owner);
    if (page == nullptr) {
        return;
    }
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    page->setScoreTarget(play->getFinalScore(), false);
    page->setCoinTarget(play->getFinalCoins(), false);
    page->setExpTarget(play->getFinalExp(), false);
}

void ResultEventTargetStateEnd::exit(VRKStateMain*) {}

void ResultEventTargetStateEnd::execute(VRKStateMain*, float) {}

}  // namespace VRKLibrary
