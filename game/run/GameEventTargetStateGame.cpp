/*
 * Normal play as one shared state with id 1 and empty enter, exit and step; the start and revive
 * paths switch here.
 */
#include "game/run/GameEventTargetStateGame.h"

namespace VRKLibrary {

GameEventTargetStateGame* GameEventTargetStateGame::sharedInstance() {
    static GameEventTargetStateGame instance;
    return &instance;
}

GameEventTargetStateGame::GameEventTargetStateGame() : VRKState(kStateId) {}

void GameEventTargetStateGame::enter(VRKStateMain*) {}

void GameEventTargetStateGame::exit(VRKStateMain*) {}

void GameEventTargetStateGame::execute(VRKStateMain*, float) {}

}  // namespace VRKLibrary
