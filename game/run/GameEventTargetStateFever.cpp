/*
 * Fever play as one shared state with id 5 whose enter, exit and step do nothing, so only its id
 * marks the run as in fever.
 */
#include "game/run/GameEventTargetStateFever.h"

namespace VRKLibrary {

GameEventTargetStateFever* GameEventTargetStateFever::sharedInstance() {
    static GameEventTargetStateFever instance;
    return &instance;
}

GameEventTargetStateFever::GameEventTargetStateFever() : VRKState(kStateId) {}

void GameEventTargetStateFever::enter(VRKStateMain*) {}

void GameEventTargetStateFever::exit(VRKStateMain*) {}

void GameEventTargetStateFever::execute(VRKStateMain*, float) {}

}  // namespace VRKLibrary
